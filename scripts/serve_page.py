#!/usr/bin/python3
"""Serves the built page on this machine alone, until Ctrl+C:
serve_page.py FOLDER PORT (0: a free one).

Python's own file server, with the media types the page needs whatever the
Python release or the system's /etc/mime.types gives: the browser compiles
the wasm as it arrives only when it is application/wasm, and reads the web
app manifest as application/manifest+json.
"""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".html": "text/html", ".js": "text/javascript", ".svg": "image/svg+xml",
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    with server:
        print(f"The page: http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
