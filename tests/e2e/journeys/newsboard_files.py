"""What the newsboard journeys share: whether the program may go online here, the texts the
server sends, and the colours the window shows."""

import fcntl
import socket
import struct
import subprocess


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


def lines(text):
    return "".join(l + "\r\n" for l in text).encode("cp1250")


def pixel(shot, x, y):
    out = subprocess.run(["convert", shot, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return tuple(out[:3])


def near(got, want):
    return all(abs(a - b) <= 40 for a, b in zip(got, want))
