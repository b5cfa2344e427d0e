#!/usr/bin/python3
"""Serves the built web page folder on 127.0.0.1 with the MIME types browsers insist on (.wasm as
application/wasm, so the game compiles while it downloads). Prints the address, then serves until
interrupted.

    /usr/bin/python3 scripts/serve-web.py SITE_DIR [--port N]     (port 0: any free port)
"""
import argparse
import functools
import http.server
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".html": "text/html; charset=utf-8",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = TYPES

    def end_headers(self):
        # Every visit asks again, so a new build shows at once; the service worker keeps the copy
        # for offline play.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description="Serve the web page on 127.0.0.1.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print("serving the game at http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
