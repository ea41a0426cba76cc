"""What the newsboard journeys share: whether the program may go online here, the texts the
server sends, and the colours the window shows."""

import fcntl
import socket
import struct
import subprocess
import sys

from atspi_driver import E2EError, log


def online():
    """The program's own rule: an interface up and running, not loopback, with an address."""
    up_running, loopback = 0x1 | 0x40, 0x8
    with open("/proc/net/if_inet6") as f:
        inet6 = {line.split()[-1] for line in f if line.strip()}
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        for _, name in socket.if_nameindex():
            request = struct.pack("256s", name.encode()[:15])
            flags = struct.unpack("H", fcntl.ioctl(s.fileno(), 0x8913, request)[16:18])[0]
            if flags & up_running != up_running or flags & loopback:
                continue
            if name in inet6:
                return True
            try:
                fcntl.ioctl(s.fileno(), 0x8915, request)  # its IPv4 address
                return True
            except OSError:
                pass
    return False


def skip_unless_online():
    """A journey cannot run where the program never goes online: exit 77, a skip."""
    if not online():
        log("SKIP: no network interface but loopback is up with an address here")
        sys.exit(77)


def end_with_koniec(app, window, what):
    """"Koniec" ends the program with exit code 0."""
    window.find("Koniec", "push button").click(mouse=True)
    rc = app.wait_exit()
    if rc != 0:
        raise E2EError("newsboard %s exited with %s after Koniec" % (what, rc))


def lines(text):
    return "".join(l + "\r\n" for l in text).encode("cp1250")


def pixel(shot, x, y):
    out = subprocess.run(["convert", shot, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return tuple(out[:3])


def near(got, want):
    return all(abs(a - b) <= 40 for a, b in zip(got, want))
