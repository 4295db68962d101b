"""Serves a built site on 127.0.0.1 (tools/web.sh serve) with the page's Content Security Policy as a
header too: workers take their policy from their own response, and frame-ancestors works only there."""
import functools
import http.server
import re
import sys
from pathlib import Path


def page_policy(site):
    page = (Path(site) / "index.html").read_text(encoding="utf-8")
    found = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)"', page)
    if not found:
        sys.exit("serve: index.html has no Content-Security-Policy meta tag")
    return found.group(1) + "; frame-ancestors 'none'"


class PolicyHandler(http.server.SimpleHTTPRequestHandler):
    policy = ""

    def end_headers(self):
        self.send_header("Content-Security-Policy", self.policy)
        super().end_headers()


def main():
    site, port = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    PolicyHandler.policy = page_policy(site)
    PolicyHandler.extensions_map[".wasm"] = "application/wasm"
    handler = functools.partial(PolicyHandler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
