"""The maker's server on 127.0.0.1: the files it holds by path, and the paths it was asked for.
It sends at once, or steadily at rate bytes a second; served says, for every request, how
long its answer lasted by the server's clock and whether the program took it whole or hung
up first, which the load of the machine running the program hardly moves."""

import http.server
import os
import threading
import time
import urllib.parse

from atspi_driver import log, wait_until
from e2e_time import TIME_FACTOR  # noqa: F401 (the journeys take it from here)


_SKELETON_PICTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                 "data", "skeleton", "LOGO", "Chmury.jpg")


def maker_card():
    """The maker's card as newsboard k downloads it: a picture, a link file, a description."""
    with open(_SKELETON_PICTURE, "rb") as f:
        picture = f.read()
    return {
        "/Tamrik/foto.jpg": picture,
        "/Tamrik/velmar.txt": b"www.quorlin.example\r\nbiuro@quorlin.example\r\n",
        "/Tamrik/opis_firmy.txt": b"Quorlin\r\n",
    }


class MakerServer:
    def __init__(self, files=None, rate=None):
        self.files = dict(files or {})
        self.rate = rate
        self.requests = []
        self.served = []  # (path, seconds, whole)
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                # Names travel as the server stores them: Windows-1250 bytes, escaped.
                raw = urllib.parse.unquote_to_bytes(self.path.split("?", 1)[0])
                path = raw.decode("cp1250", errors="replace")
                owner.requests.append(path)
                body = owner.files.get(path)
                if body is None:
                    self.send_error(404)
                    return
                started, whole = time.monotonic(), True
                try:
                    self.send_response(200)
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    owner.send(self.wfile, body)
                except (BrokenPipeError, ConnectionResetError):
                    whole = False  # the program gave up, or stopped reading at its limit
                owner.served.append((path, time.monotonic() - started, whole))

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        # What QUORLIN_DOWNLOAD_SERVER names.
        self.host = "127.0.0.1:%d" % self.httpd.server_address[1]
        log("server on", self.host)

    def send(self, out, body):
        if not self.rate:
            out.write(body)
            return
        # What is due by the clock, so a late wake-up catches up and the rate holds.
        start, sent = time.monotonic(), 0
        while sent < len(body):
            time.sleep(0.02)
            due = min(len(body), int((time.monotonic() - start) * self.rate))
            if due > sent:
                out.write(body[sent:due])
                sent = due

    def answers(self):
        """served, once every request asked so far has had its answer to the end."""
        wait_until(lambda: len(self.served) == len(self.requests),
                   what=lambda: "the answers to %r (done: %r)" % (self.requests, self.served))
        return list(self.served)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
