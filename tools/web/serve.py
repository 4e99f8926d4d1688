#!/usr/bin/env python3
"""Serves the browser build of Quirk from a folder, on the loopback address only.

Usage: tools/web/serve.py DIR [PORT]

PORT 0 (the default) picks a free port. Prints one line, "serving DIR at
http://127.0.0.1:PORT/quirk.html", once the server listens, so that a script can
read the address from the first line of its output.

Only files inside DIR are served (no listings of folders, no paths that climb
out), with the types a browser needs for the game: .wasm as application/wasm
(streaming compilation refuses anything else), .data as a plain byte stream,
.webmanifest as a manifest. Every file is sent with "no-cache": a browser asks
again each time (and gets 304 when nothing changed), so the page, its script, wasm
and data always come from one build; the service worker keeps the game offline.
"""

import http.server
import os
import socketserver
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".txt": "text/plain; charset=utf-8",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {"": "application/octet-stream", **TYPES}

    def list_directory(self, path):
        self.send_error(404, "No listing")
        return None

    def translate_path(self, path):
        # SimpleHTTPRequestHandler drops "..", empty and drive parts already; this
        # only checks the result once more, so that no change there can leak files.
        full = os.path.realpath(super().translate_path(path))
        root = os.path.realpath(self.directory)
        if full != root and not full.startswith(root + os.sep):
            return os.path.join(root, "\0missing")
        return full

    def end_headers(self):
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("QUIRK_SERVE_LOG"):
            super().log_message(fmt, *args)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main(argv):
    if len(argv) not in (2, 3):
        print("usage: serve.py DIR [PORT]", file=sys.stderr)
        return 2
    folder = argv[1]
    if not os.path.isdir(folder):
        print(f"serve.py: {folder}: no such folder", file=sys.stderr)
        return 2
    try:
        port = int(argv[2]) if len(argv) == 3 else 0
        if not 0 <= port <= 65535:
            raise ValueError
    except ValueError:
        print(f"serve.py: {argv[2]}: expected a port number 0-65535", file=sys.stderr)
        return 2

    def handler(*args, **kwargs):
        return Handler(*args, directory=folder, **kwargs)

    try:
        httpd = Server(("127.0.0.1", port), handler)
    except OSError as e:
        print(f"serve.py: cannot listen on 127.0.0.1:{port}: {e.strerror}", file=sys.stderr)
        return 1
    with httpd:
        page = "quirk.html" if os.path.exists(os.path.join(folder, "quirk.html")) else ""
        print(f"serving {folder} at http://127.0.0.1:{httpd.server_address[1]}/{page}", flush=True)
        try:
            httpd.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
