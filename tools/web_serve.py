#!/usr/bin/env python3
"""Serves the browser build to this machine and the local network: web_serve.py FOLDER PORT.
A phone on the same network opens the printed address."""
import functools
import http.server
import socket
import sys


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt page is fetched again rather than mixed with an old program.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def local_address():
    """This machine's address on the local network (no packet is sent)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("10.255.255.255", 1))
            return s.getsockname()[0]
        except OSError:
            return None


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web_serve.py FOLDER PORT")
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("", port), functools.partial(PageHandler, directory=folder))
    print("kigyo in the browser: http://localhost:%d/" % port)
    if local_address():
        print("on a phone on the same network: http://%s:%d/" % (local_address(), port))
    print("(Ctrl+C stops the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
