#!/usr/bin/python3
"""The site as ./run web serves it (Debian's nginx, web/nginx.conf.in through
scripts/serve-web.sh), asked over HTTP: a file's compressed forms come only
for its own name, chosen by what the request accepts (brotli before gzip),
with the original's type and Vary: Accept-Encoding; asked for by their own
names (index.html.br, game.….wasm.gz) they are not found. A site built in a
private folder (mode 0700) is served too, as root as well.
Usage: server.py SITE_FOLDER"""
import gzip
import http.client
import os
import shutil
import tempfile

import brotli

from browser import DEADLINE, Nginx, check, fail, run, site_from_arguments

site = site_from_arguments()


def get(port, path, accepted):
    """The status, the headers (lower-case names) and the body of a GET;
    `accepted` is the request's Accept-Encoding, or None for none."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=DEADLINE)
    try:
        connection.putrequest("GET", path, skip_accept_encoding=True)
        if accepted is not None:
            connection.putheader("Accept-Encoding", accepted)
        connection.endheaders()
        response = connection.getresponse()
        return response.status, {name.lower(): value for name, value in response.getheaders()}, response.read()
    finally:
        connection.close()


def main():
    names = sorted(os.path.relpath(os.path.join(folder, name), site)
                   for folder, _, files in os.walk(site) for name in files)
    module = [name for name in names if name.startswith("game.") and name.endswith(".wasm")]
    check(len(module) == 1, f"the site's module: {module}")
    module = module[0]
    compressed = [name for name in names if name.endswith((".br", ".gz"))]
    # The names the test asks for by name below must be there as files, or
    # their 404 would prove nothing.
    for name in ("index.html.br", "index.html.gz", module + ".br", module + ".gz"):
        check(name in compressed, f"the site has no {name}")
    page = open(os.path.join(site, "index.html"), "rb").read()
    wasm = open(os.path.join(site, module), "rb").read()

    served = Nginx(site)
    try:
        # A compressed form asked for by its own name, whatever is accepted.
        for name in compressed:
            for accepted in (None, "gzip, deflate, br"):
                status, headers, _ = get(served.port, "/" + name, accepted)
                check(status == 404, f"/{name} (Accept-Encoding: {accepted}) is answered {status} "
                      f"{headers.get('content-type')}, not 404")
        # And by a name that means the same once decoded.
        for path in ("/index.html%2Ebr", "/index.html.b%72", "/index.html.gz?x=1"):
            status, _, _ = get(served.port, path, "br")
            check(status == 404, f"{path} is answered {status}, not 404")

        # The original's names: the form the request accepts, brotli first.
        cases = [
            # path, Accept-Encoding, expected Content-Encoding, type, content
            ("/index.html", "br", "br", "text/html", page),
            ("/index.html", "gzip", "gzip", "text/html", page),
            ("/index.html", "gzip, deflate, br", "br", "text/html", page),
            ("/index.html", None, None, "text/html", page),
            ("/index.html", "identity", None, "text/html", page),
            ("/", "br", "br", "text/html", page),
            ("/" + module, "br", "br", "application/wasm", wasm),
            ("/" + module, "gzip", "gzip", "application/wasm", wasm),
            ("/" + module, None, None, "application/wasm", wasm),
        ]
        decode = {"br": brotli.decompress, "gzip": gzip.decompress, None: lambda body: body}
        for path, accepted, encoding, kind, content in cases:
            status, headers, body = get(served.port, path, accepted)
            what = f"{path} (Accept-Encoding: {accepted})"
            check(status == 200, f"{what} is answered {status}")
            check(headers.get("content-encoding") == encoding,
                  f"{what} comes with Content-Encoding {headers.get('content-encoding')}, not {encoding}")
            check(headers.get("content-type", "").split(";")[0] == kind,
                  f"{what} comes as {headers.get('content-type')}, not {kind}")
            if encoding:
                check("accept-encoding" in headers.get("vary", "").lower(),
                      f"{what} comes without Vary: Accept-Encoding ({headers.get('vary')})")
            try:
                decoded = decode[encoding](body)
            except Exception as error:  # noqa: BLE001 -- any decoder's complaint is the failure
                fail(f"{what}: the body is no {encoding} ({error})")
            check(decoded == content, f"{what}: the decoded body is not the file ({len(decoded)} bytes)")
    finally:
        served.stop()

    # A site in a private folder (mode 0700, as a home folder is): the
    # server still serves it, as root too, and leaves the folder as it was.
    private = tempfile.mkdtemp()
    try:
        home = os.path.join(private, "home")
        os.mkdir(home, 0o700)
        copy = os.path.join(home, "site")
        shutil.copytree(site, copy)
        os.chmod(copy, 0o700)
        served = Nginx(copy)
        try:
            status, headers, body = get(served.port, "/index.html", None)
            check(status == 200, f"the site in a private folder: /index.html is answered {status}")
            check(body == page, "the site in a private folder: /index.html is not the page")
        finally:
            served.stop()
        modes = [oct(os.stat(path).st_mode & 0o777) for path in (private, home, copy)]
        check(modes == ["0o700", "0o700", "0o700"], f"the private folders' modes became {modes}")
    finally:
        shutil.rmtree(private)


run(main)
