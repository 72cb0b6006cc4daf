#!/usr/bin/env python3
"""Serves the browser build's page on 127.0.0.1 only: the four files of the page and nothing
else of build-web/ (its library and build trees stay private).

Usage: serve.py BUILD_WEB_DIR [PORT]     PORT 0 picks a free one; the address is printed.
"""
import http.server
import os
import sys

FILES = {
    "/index.html": "text/html; charset=utf-8",
    "/index.js": "text/javascript; charset=utf-8",
    "/index.wasm": "application/wasm",
    "/index.data": "application/octet-stream",
}


class PageHandler(http.server.BaseHTTPRequestHandler):
    root = "."

    def do_GET(self):
        self.send_file(head_only=False)

    def do_HEAD(self):
        self.send_file(head_only=True)

    def send_file(self, head_only):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path == "/":
            path = "/index.html"
        kind = FILES.get(path)
        if kind is None:
            self.send_error(404)
            return
        try:
            with open(os.path.join(self.root, path[1:]), "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        # A rebuilt page is always fetched anew.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if not head_only:
            self.wfile.write(body)

    def log_message(self, fmt, *args):
        if os.environ.get("WATERSORT_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    PageHandler.root = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), PageHandler)
    print("serving the game on http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


main()
