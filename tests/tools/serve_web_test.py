#!/usr/bin/env python3
"""tools/serve_web.py as a browser meets it: the real server on a free port over a small folder,
asked by raw HTTP requests (http.client sends a path with .. as it is)."""
import gzip
import hashlib
import http.client
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SERVER = ROOT / "tools" / "serve_web.py"
WASM = b"\0asm\1\0\0\0" + b"stall stream " * 4000
PNG = b"\x89PNG\r\n\x1a\n" + bytes(range(256)) * 8


class ServeWeb(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = pathlib.Path(tempfile.mkdtemp(prefix="serve-web-"))
        site = cls.tmp / "dist"
        (site / "icons").mkdir(parents=True)
        (site / "index.html").write_text("<!doctype html><title>x</title>" + "<p>page</p>" * 200)
        (site / "sw.js").write_text("self.addEventListener('fetch', () => {});\n" * 50)
        (site / "manifest.webmanifest").write_text('{"name": "x"}')
        (site / "stallstream.wasm").write_bytes(WASM)
        (site / "icons" / "icon.png").write_bytes(PNG)
        (cls.tmp / "secret.txt").write_text("outside the folder")
        (site / "link.txt").symlink_to(cls.tmp / "secret.txt")
        cls.wasm_hash = hashlib.sha256(WASM).hexdigest()
        cls.proc = subprocess.Popen([sys.executable, str(SERVER), "--dir", str(site), "--port", "0"],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = cls.proc.stdout.readline()
        match = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not match:
            cls.proc.kill()
            raise RuntimeError("serve_web did not start: " + line + cls.proc.stderr.read())
        cls.port = int(match.group(1))

    @classmethod
    def tearDownClass(cls):
        cls.proc.terminate()
        cls.proc.wait(timeout=10)
        cls.proc.stdout.close()
        cls.proc.stderr.close()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def request(self, path, method="GET", **headers):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            conn.request(method, path, headers=headers)
            response = conn.getresponse()
            return response, response.read()
        finally:
            conn.close()

    def test_compresses_what_shrinks_and_only_when_asked(self):
        cases = [  # path, Accept-Encoding, expected coding, Content-Type, raw bytes
            ("/stallstream.wasm", "gzip, deflate", "gzip", "application/wasm", WASM),
            ("/stallstream.wasm", "gzip;q=0, identity", None, "application/wasm", WASM),
            ("/stallstream.wasm", None, None, "application/wasm", WASM),
            ("/icons/icon.png", "gzip", None, "image/png", PNG),
            ("/manifest.webmanifest", "gzip", "gzip", "application/manifest+json", b'{"name": "x"}'),
        ]
        for path, accept, coding, kind, raw in cases:
            with self.subTest(path=path, accept=accept):
                response, body = self.request(path, **({"Accept-Encoding": accept} if accept else {}))
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), kind)
                self.assertEqual(response.getheader("Content-Encoding"), coding)
                self.assertEqual(gzip.decompress(body) if coding else body, raw)
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
        self.assertLess(len(self.request("/stallstream.wasm", **{"Accept-Encoding": "gzip"})[1]), len(WASM) // 10)

    def test_refuses_paths_outside_the_folder(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/icons/../../secret.txt", "/icons/%2E%2E/%2E%2E/secret.txt",
                     "/..%2fsecret.txt", "/link.txt"]:
            with self.subTest(path=path):
                response, body = self.request(path)
                self.assertEqual(response.status, 403)
                self.assertNotIn(b"outside the folder", body)
        self.assertEqual(self.request("/missing.js")[0].status, 404)

    def test_revalidates_by_etag(self):
        for accept in [None, "gzip"]:
            with self.subTest(accept=accept):
                extra = {"Accept-Encoding": accept} if accept else {}
                first, _ = self.request("/stallstream.wasm", **extra)
                tag = first.getheader("ETag")
                for sent in [tag, "W/" + tag, '"other", ' + tag, "*"]:
                    again, body = self.request("/stallstream.wasm", **extra, **{"If-None-Match": sent})
                    self.assertEqual(again.status, 304, sent)
                    self.assertEqual(body, b"")
                    self.assertEqual(again.getheader("ETag"), tag)
                changed, _ = self.request("/stallstream.wasm", **extra, **{"If-None-Match": '"0123456789abcdef"'})
                self.assertEqual(changed.status, 200)

    def test_head_has_the_headers_and_no_body(self):
        got, got_body = self.request("/index.html", **{"Accept-Encoding": "gzip"})
        head, head_body = self.request("/index.html", "HEAD", **{"Accept-Encoding": "gzip"})
        self.assertEqual(head.status, 200)
        self.assertEqual(head_body, b"")
        for name in ["Content-Type", "Content-Length", "Content-Encoding", "ETag", "Cache-Control"]:
            self.assertEqual(head.getheader(name), got.getheader(name), name)
        self.assertEqual(int(head.getheader("Content-Length")), len(got_body))

    def test_caches_for_good_only_what_is_linked_by_its_hash(self):
        year = "public, max-age=31536000, immutable"
        cases = [
            ("/", "no-cache"),
            ("/index.html", "no-cache"),
            ("/sw.js", "no-cache"),
            ("/manifest.webmanifest", "no-cache"),
            ("/manifest.webmanifest?v=" + hashlib.sha256(b'{"name": "x"}').hexdigest()[:12], "no-cache"),
            ("/stallstream.wasm", "no-cache"),
            ("/stallstream.wasm?v=" + self.wasm_hash[:12], year),
            ("/stallstream.wasm?v=" + "0" * 12, "no-cache"),
            ("/stallstream.wasm?v=" + self.wasm_hash[:3], "no-cache"),
            ("/icons/icon.png", "no-cache"),
        ]
        for path, expected in cases:
            with self.subTest(path=path):
                response, _ = self.request(path)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Cache-Control"), expected)


if __name__ == "__main__":
    unittest.main()
