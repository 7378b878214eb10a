#!/usr/bin/env python3
"""Serves the phone build's distributable folder the way a real host should.

Text and binaries go out compressed (brotli where this Python has the module: Debian's
python3-brotli for /usr/bin/python3; else gzip) with an ETag, so a revisit costs a 304. index.html, sw.js and the manifest are always revalidated
("no-cache"); so is any other file asked for by its bare name. A file asked for with ?v=HASH,
where HASH starts its current SHA-256 (the build writes such links), is cached for a year as
immutable: a new build links a new HASH, and a stale HASH gets the current file uncached.

usage: tools/serve_web.py [--dir build/web/dist] [--host 127.0.0.1] [--port 8080] [--log]
"""

import argparse
import email.utils
import gzip
import hashlib
import http.server
import os
import sys
import threading
import urllib.parse

try:
    import brotli  # Debian's python3-brotli, when it is installed
except ImportError:
    brotli = None

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}
# PNGs are compressed already; everything else here shrinks.
COMPRESSIBLE = {".html", ".js", ".mjs", ".wasm", ".data", ".webmanifest", ".json", ".svg", ".css", ".txt", ".ico"}
CODINGS = ["br", "gzip"] if brotli else ["gzip"]
ALWAYS_REVALIDATE = {"index.html", "sw.js", "manifest.webmanifest"}
VERSION_DIGITS = 8
YEAR = 365 * 24 * 3600


class Variant:
    """One file's bytes as sent: raw and, lazily, compressed; made once per file version."""

    def __init__(self, data):
        self.raw = data
        self.digest = hashlib.sha256(data).hexdigest()
        self._encoded = {}
        self._lock = threading.Lock()

    def encoded(self, coding):
        with self._lock:
            if coding not in self._encoded:
                if coding == "br":
                    self._encoded[coding] = brotli.compress(self.raw, quality=11)
                else:
                    self._encoded[coding] = gzip.compress(self.raw, compresslevel=9, mtime=0)
            return self._encoded[coding]


class Files:
    """The served folder: resolves request paths inside it and remembers each file's variant."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self._cache = {}
        self._lock = threading.Lock()

    def resolve(self, url_path):
        """The file for a decoded URL path, None when missing, or PermissionError when outside."""
        parts = url_path.split("/")
        if any(p == ".." for p in parts) or "\0" in url_path or "\\" in url_path:
            raise PermissionError(url_path)
        path = os.path.realpath(os.path.join(self.root, *[p for p in parts if p not in ("", ".")]))
        if os.path.commonpath([self.root, path]) != self.root:
            raise PermissionError(url_path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        return path if os.path.isfile(path) else None

    def warm(self):
        """Compresses every file once before serving: brotli's best takes seconds on the game."""
        for folder, _, names in os.walk(self.root):
            for name in names:
                path = os.path.join(folder, name)
                if os.path.splitext(name)[1].lower() in COMPRESSIBLE:
                    variant = self.variant(path)
                    for coding in CODINGS:
                        variant.encoded(coding)

    def variant(self, path):
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self._lock:
            found = self._cache.get(key)
        if found is None:
            with open(path, "rb") as f:
                found = Variant(f.read())
            with self._lock:
                self._cache = {k: v for k, v in self._cache.items() if k[0] != path}
                self._cache[key] = found
        return found


def accepted_codings(header):
    """The content codings a request's Accept-Encoding allows (q > 0)."""
    codings = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            codings.add(name.strip().lower())
    return codings


def etag_matches(header, digest):
    """If-None-Match by the weak comparison: any coding's tag of the same content matches."""
    for tag in (header or "").split(","):
        tag = tag.strip()
        if tag == "*":
            return True
        if tag.startswith("W/"):
            tag = tag[2:]
        if tag.strip('"').split("-")[0] == digest[:16]:
            return True
    return False


def cache_control(name, query, digest):
    if name in ALWAYS_REVALIDATE:
        return "no-cache"
    version = urllib.parse.parse_qs(query).get("v", [""])[0]
    if len(version) >= VERSION_DIGITS and digest.startswith(version.lower()):
        return "public, max-age=%d, immutable" % YEAR
    return "no-cache"


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "stallstream-serve"
    protocol_version = "HTTP/1.1"
    files = None
    log_requests = False

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        split = urllib.parse.urlsplit(self.path)
        try:
            path = self.files.resolve(urllib.parse.unquote(split.path))
        except PermissionError:
            return self.reply(403, {"Content-Type": "text/plain; charset=utf-8"}, b"outside the served folder\n", send_body)
        if path is None:
            return self.reply(404, {"Content-Type": "text/plain; charset=utf-8"}, b"not found\n", send_body)
        if os.path.basename(path) == "index.html" and not split.path.endswith(("/", "index.html")):
            location = split.path + "/" + ("?" + split.query if split.query else "")
            return self.reply(301, {"Location": location}, b"", send_body)
        variant = self.files.variant(path)
        ext = os.path.splitext(path)[1].lower()
        coding = None
        headers = {}
        if ext in COMPRESSIBLE:
            offered = accepted_codings(self.headers.get("Accept-Encoding"))
            coding = next((c for c in CODINGS if c in offered), None)
            headers["Vary"] = "Accept-Encoding"
        headers["ETag"] = '"%s%s"' % (variant.digest[:16], "-" + coding if coding else "")
        headers["Cache-Control"] = cache_control(os.path.basename(path), split.query, variant.digest)
        headers["Last-Modified"] = email.utils.formatdate(os.stat(path).st_mtime, usegmt=True)
        headers["X-Content-Type-Options"] = "nosniff"
        if etag_matches(self.headers.get("If-None-Match"), variant.digest):
            return self.reply(304, headers, None, send_body)
        headers["Content-Type"] = TYPES.get(ext, "application/octet-stream")
        if coding:
            headers["Content-Encoding"] = coding
        self.reply(200, headers, variant.encoded(coding) if coding else variant.raw, send_body)

    # body None: a 304, which has no length of its own.
    def reply(self, status, headers, body, send_body):
        self.send_response(status)
        for key, value in headers.items():
            self.send_header(key, value)
        if body is not None:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        sent = len(body) if body and send_body else 0
        if sent:
            self.wfile.write(body)
        if self.log_requests:
            sys.stderr.write("%s %s %d %d\n" % (self.command, self.path, status, sent))
            sys.stderr.flush()

    def log_request(self, code="-", size="-"):
        pass  # reply() logs, with the bytes sent

    def log_message(self, format, *args):
        if self.log_requests:
            super().log_message(format, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serves the phone build's folder with compression and cache headers.")
    parser.add_argument("--dir", default=os.path.join(here, "..", "build", "web", "dist"))
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--log", action="store_true", help="print each request with its status and body bytes")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit("serve_web: %s has no index.html; build it with: cmake --preset web && cmake --build --preset web" % args.dir)
    Handler.files = Files(args.dir)
    Handler.log_requests = args.log
    server = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    server.daemon_threads = True
    Handler.files.warm()
    print("serving %s on http://%s:%d/" % (os.path.realpath(args.dir), args.host, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
