"""The maker's server on 127.0.0.1: the files it holds by path, and the paths it was asked for."""

import http.server
import threading
import urllib.parse

from atspi_driver import log


class MakerServer:
    def __init__(self, files=None):
        self.files = dict(files or {})
        self.requests = []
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
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        # What QUORLIN_DOWNLOAD_SERVER names.
        self.host = "127.0.0.1:%d" % self.httpd.server_address[1]
        log("server on", self.host)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
