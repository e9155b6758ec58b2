#!/usr/bin/env python3
"""serve_demo_feed.py DIR [--host H] [--port P] - serves the demo games feed that make_demo_feed
wrote into DIR: mobileGameAd2.xml (its @ORIGIN@ replaced by the origin the request was sent
to, so that the pictures come from where the feed came from), the pictures and the games'
pages. Every answer allows any origin (CORS), so that the web build, served from another port,
may read the feed and its pictures.

Depends on: the Python 3 standard library.
"""

import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    fallback_origin = ""

    def end_headers(self):
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_GET(self):
        if self.path.split("?")[0] != "/mobileGameAd2.xml":
            return super().do_GET()
        with open(os.path.join(self.directory, "mobileGameAd2.xml"), encoding="utf-8") as f:
            host = self.headers.get("Host", "")
            origin = "http://" + host if host and all(c.isalnum() or c in ".-:[]" for c in host) else self.fallback_origin
            body = f.read().replace("@ORIGIN@", origin).encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        sys.stderr.write("demo feed: " + (fmt % args) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8001)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "mobileGameAd2.xml")):
        sys.exit("serve_demo_feed: no mobileGameAd2.xml in %s (build the target ll_demo_feed)" % args.dir)
    server = http.server.ThreadingHTTPServer((args.host, args.port),
                                             functools.partial(Handler, directory=args.dir))
    # With --port 0 the system picks a free port; the first line says which.
    Handler.fallback_origin = "http://%s:%d" % (args.host, server.server_address[1])
    print("demo feed on %s/mobileGameAd2.xml" % Handler.fallback_origin, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
