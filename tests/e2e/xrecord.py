"""Records what programs ask of the X server: every change of one window property, as the
server receives it (the RECORD extension, through libXtst).  A value set and gone within a
millisecond, such as each step of a fade, is seen all the same.

    rec = PropertyRecorder("_NET_WM_WINDOW_OPACITY")   # recording once this returns
    ... let the program work ...
    changes = rec.stop()                               # [(window id, [32-bit values]), ...]

Run as a script it is the recorder process itself: "ready" on stdout once recording, one line
"window value value ..." per change, and it ends after a line on stdin (or its end).
"""

import ctypes
import os
import select
import subprocess
import sys

from e2e_time import bound

_HERE = os.path.dirname(os.path.abspath(__file__))
_PYTHON = "/usr/bin/python3"


class PropertyRecorder:
    def __init__(self, prop, timeout=10):
        self.proc = subprocess.Popen([_PYTHON, os.path.join(_HERE, "xrecord.py"), prop],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        ready, _, _ = select.select([self.proc.stdout], [], [], bound(timeout))
        line = self.proc.stdout.readline() if ready else ""
        if line.strip() != "ready":
            self.proc.kill()
            raise RuntimeError("the X recorder did not start (%r)" % line)

    def stop(self, timeout=10):
        """Ends the recording once the server has handed over all it recorded."""
        out, _ = self.proc.communicate("stop\n", timeout=bound(timeout))
        changes = []
        for line in out.splitlines():
            parts = line.split()
            if parts:
                changes.append((int(parts[0], 16), [int(v) for v in parts[1:]]))
        return changes


# ---- the recorder process

class _Range8(ctypes.Structure):
    _fields_ = [("first", ctypes.c_ubyte), ("last", ctypes.c_ubyte)]


class _Range16(ctypes.Structure):
    _fields_ = [("first", ctypes.c_ushort), ("last", ctypes.c_ushort)]


class _ExtRange(ctypes.Structure):
    _fields_ = [("ext_major", _Range8), ("ext_minor", _Range16)]


class _Range(ctypes.Structure):
    _fields_ = [("core_requests", _Range8), ("core_replies", _Range8),
                ("ext_requests", _ExtRange), ("ext_replies", _ExtRange),
                ("delivered_events", _Range8), ("device_events", _Range8),
                ("errors", _Range8), ("client_started", ctypes.c_int),
                ("client_died", ctypes.c_int)]


class _Intercept(ctypes.Structure):
    _fields_ = [("id_base", ctypes.c_ulong), ("server_time", ctypes.c_ulong),
                ("client_seq", ctypes.c_ulong), ("category", ctypes.c_int),
                ("client_swapped", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("data_len", ctypes.c_ulong)]


_FROM_CLIENT, _START_OF_DATA, _END_OF_DATA = 1, 4, 5
_ALL_CLIENTS = 3
_CHANGE_PROPERTY = 18


def _record(prop):
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XRecordAllocRange.restype = ctypes.POINTER(_Range)
    xtst.XRecordCreateContext.restype = ctypes.c_ulong
    xtst.XRecordCreateContext.argtypes = [ctypes.c_void_p, ctypes.c_int,
                                          ctypes.POINTER(ctypes.c_ulong), ctypes.c_int,
                                          ctypes.POINTER(ctypes.POINTER(_Range)), ctypes.c_int]
    callback_type = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.POINTER(_Intercept))
    xtst.XRecordEnableContextAsync.argtypes = [ctypes.c_void_p, ctypes.c_ulong, callback_type,
                                               ctypes.c_void_p]
    xtst.XRecordProcessReplies.argtypes = [ctypes.c_void_p]
    xtst.XRecordDisableContext.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xtst.XRecordFreeData.argtypes = [ctypes.POINTER(_Intercept)]

    # Two connections: the data one is busy with the recording, the other one controls it.
    control = x11.XOpenDisplay(None)
    data = x11.XOpenDisplay(None)
    if not control or not data:
        sys.exit("cannot open the display")
    atom = x11.XInternAtom(control, prop.encode(), 0)
    rng = xtst.XRecordAllocRange()
    rng.contents.core_requests.first = _CHANGE_PROPERTY
    rng.contents.core_requests.last = _CHANGE_PROPERTY
    clients = ctypes.c_ulong(_ALL_CLIENTS)
    context = xtst.XRecordCreateContext(control, 0, ctypes.byref(clients), 1,
                                        ctypes.byref(rng), 1)
    x11.XSync(control, 0)
    state = {"ended": False}

    def on_data(_closure, intercept):
        d = intercept.contents
        if d.category == _START_OF_DATA:
            print("ready", flush=True)
        elif d.category == _END_OF_DATA:
            state["ended"] = True
        elif d.category == _FROM_CLIENT and d.data_len >= 6:
            raw = bytes(d.data[:d.data_len * 4])
            order = "big" if d.client_swapped else "little"

            def u32(at):
                return int.from_bytes(raw[at:at + 4], order)
            if raw[0] == _CHANGE_PROPERTY and u32(8) == atom and raw[16] == 32:
                count = u32(20)
                values = [u32(24 + 4 * k) for k in range(count) if 28 + 4 * k <= len(raw)]
                print("%#x %s" % (u32(4), " ".join(str(v) for v in values)), flush=True)
        xtst.XRecordFreeData(intercept)

    callback = callback_type(on_data)
    if not xtst.XRecordEnableContextAsync(data, context, callback, None):
        sys.exit("cannot enable the recording")
    fd = x11.XConnectionNumber(data)
    stopping = False
    while not state["ended"]:
        xtst.XRecordProcessReplies(data)
        if state["ended"]:
            break
        wait = [fd] if stopping else [fd, sys.stdin]
        readable, _, _ = select.select(wait, [], [], 0.05)
        if sys.stdin in readable:
            sys.stdin.readline()
            # The server hands over what it still holds, then the end of the data.
            xtst.XRecordDisableContext(control, context)
            x11.XFlush(control)
            stopping = True


if __name__ == "__main__":
    _record(sys.argv[1])
