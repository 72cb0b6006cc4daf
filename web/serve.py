#!/usr/bin/env python3
"""Serves the browser build's page on 127.0.0.1 only: the four files of the page and nothing
else of build-web/ (its library and build trees stay private). Each file is sent gzipped to a
browser that takes it, with an ETag: a warm load asks again and gets "304 Not Modified" for
what it already has.

Usage: serve.py BUILD_WEB_DIR [PORT]     PORT 0 picks a free one; the address is printed.
"""
import email.utils
import gzip
import hashlib
import http.server
import os
import sys
import threading

FILES = {
    "/index.html": "text/html; charset=utf-8",
    "/index.js": "text/javascript; charset=utf-8",
    "/index.wasm": "application/wasm",
    "/index.data": "application/octet-stream",
}



class PageFile:
    """A file's bytes, gzipped bytes and validators, made again when the file changes."""

    def __init__(self, path):
        stat = os.stat(path)
        with open(path, "rb") as f:
            self.body = f.read()
        self.key = (stat.st_mtime_ns, stat.st_size)
        self.gzipped = gzip.compress(self.body, compresslevel=6, mtime=0)
        self.etag = '"%s"' % hashlib.sha256(self.body).hexdigest()[:32]
        self.last_modified = email.utils.formatdate(stat.st_mtime, usegmt=True)


_cache = {}
_cache_lock = threading.Lock()


def page_file(path):
    stat = os.stat(path)
    with _cache_lock:
        known = _cache.get(path)
        if known is None or known.key != (stat.st_mtime_ns, stat.st_size):
            known = _cache[path] = PageFile(path)
        return known


def takes_gzip(accept_encoding):
    for part in accept_encoding.split(","):
        fields = [f.strip() for f in part.split(";")]
        if fields[0].lower() not in ("gzip", "*"):
            continue
        quality = 1.0
        for f in fields[1:]:
            if f.startswith("q="):
                try:
                    quality = float(f[2:])
                except ValueError:
                    quality = 0.0
        return quality > 0
    return False


def etag_matches(if_none_match, etag):
    if if_none_match.strip() == "*":
        return True
    # A weak comparison: W/ prefixes do not matter for a GET.
    return any(tag.strip().removeprefix("W/") == etag for tag in if_none_match.split(","))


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
            page = page_file(os.path.join(self.root, path[1:]))
        except OSError:
            self.send_error(404)
            return
        zipped = takes_gzip(self.headers.get("Accept-Encoding", ""))
        # Each encoding is a representation of its own, with its own tag.
        etag = page.etag[:-1] + '-gz"' if zipped else page.etag
        if_none_match = self.headers.get("If-None-Match")
        not_modified = etag_matches(if_none_match, etag) if if_none_match is not None else \
            self.headers.get("If-Modified-Since") == page.last_modified
        body = page.gzipped if zipped else page.body
        self.send_response(304 if not_modified else 200)
        self.send_header("Content-Type", kind)
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", page.last_modified)
        self.send_header("Vary", "Accept-Encoding")
        # A rebuilt page is always asked for anew; an unchanged one is not sent again.
        self.send_header("Cache-Control", "no-cache")
        if not_modified:
            self.end_headers()
            return
        if zipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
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
