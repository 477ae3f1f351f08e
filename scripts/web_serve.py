#!/usr/bin/env python3
"""Serves the page folder on the loopback address, gzip-compressed.

    scripts/web_serve.py [--port N] [--bind ADDR] DIR

What a browser downloads is the compressed size: the page's text, program
and loader go out gzip-compressed (made once per file version and kept);
the data package is compressed already. Every answer asks the browser to
check again before using its copy, so a new build is played at the next
visit. Prints the address when it listens (port 0: one of the system's).
"""
import argparse
import gzip
import http.server
import os
import sys

COMPRESSED = {'.html', '.js', '.css', '.wasm', '.json', '.webmanifest', '.svg', '.txt', '.demo'}
TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.js': 'text/javascript',
         '.demo': 'text/plain; charset=utf-8', '.gz': 'application/octet-stream'}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    packed = {}  # (path, size, mtime) -> compressed bytes

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            # A folder's address without its '/' is sent on to it first.
            if not self.path.split('?')[0].endswith('/'):
                return super().send_head()
            path = os.path.join(path, 'index.html')
        wants_gzip = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not wants_gzip or os.path.splitext(path)[1] not in COMPRESSED or not os.path.isfile(path):
            return super().send_head()
        stat = os.stat(path)
        key = (path, stat.st_size, stat.st_mtime_ns)
        if key not in self.packed:
            with open(path, 'rb') as f:
                self.packed[key] = gzip.compress(f.read(), 9, mtime=0)
        body = self.packed[key]
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', self.date_time_string(stat.st_mtime))
        self.end_headers()
        return _Bytes(body)

    def log_message(self, format, *args):
        if os.environ.get('ROTORCAVE_SERVE_QUIET') != '1':
            super().log_message(format, *args)


class _Bytes:
    """A body for copyfile: the compressed bytes, read once."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b''
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description='Serve the Rotor Cave page, gzip-compressed.')
    parser.add_argument('--port', type=int, default=8000)
    parser.add_argument('--bind', default='127.0.0.1')
    parser.add_argument('directory')
    options = parser.parse_args()
    handler = lambda *a, **k: PageHandler(*a, directory=options.directory, **k)
    with http.server.ThreadingHTTPServer((options.bind, options.port), handler) as server:
        print(f'Rotor Cave is served on http://{options.bind}:{server.server_address[1]}/', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            sys.exit(0)


if __name__ == '__main__':
    main()
