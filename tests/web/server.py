#!/usr/bin/python3
"""The site as ./run web serves it (Debian's nginx, web/nginx.conf.in through
scripts/serve-web.sh), asked over HTTP: a file's compressed forms come only
for its own name, chosen by what the request accepts (brotli before gzip),
with the original's type and Vary: Accept-Encoding; asked for by their own
names (index.html.br, game.….wasm.gz) they are not found. Every answer, a
"not found" too, carries the security headers, with a Content-Security-Policy
that allows only the site's own files and the module's compilation (the
page's <meta> carries the same policy but framing); every kind of file comes
with its Cache-Control. The server tells no version, gives each text its
character set and the manifest its type, and writes none of nginx's own
files (its logs, its pid file, its temporary folders), also when an
ordinary user starts it. A site built in a private folder (mode 0700) is
served too, as root as well.
Usage: server.py SITE_FOLDER"""
import gzip
import http.client
import os
import re
import shutil
import tempfile

import brotli

from browser import DEADLINE, ROOT, Nginx, check, fail, run, site_from_arguments

site = site_from_arguments()


def get(port, path, accepted, host=None):
    """The status, the headers (lower-case names) and the body of a GET;
    `accepted` is the request's Accept-Encoding, or None for none; `host`
    the Host it names, if not the server's own."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=DEADLINE)
    try:
        connection.putrequest("GET", path, skip_accept_encoding=True, skip_host=host is not None)
        if host is not None:
            connection.putheader("Host", host)
        if accepted is not None:
            connection.putheader("Accept-Encoding", accepted)
        connection.endheaders()
        response = connection.getresponse()
        return response.status, {name.lower(): value for name, value in response.getheaders()}, response.read()
    finally:
        connection.close()


# Every answer's headers, as a browser is to read them.
SECURITY = {
    "x-content-type-options": "nosniff",
    "referrer-policy": "no-referrer",
    "cross-origin-opener-policy": "same-origin",
    "cross-origin-resource-policy": "same-origin",
    "x-frame-options": "DENY",
}
YEAR = "public, max-age=31536000, immutable"
# Sources a directive of the policy may allow; a directive not named here
# may allow nothing (default-src 'none' stands for it).
ALLOWED = {
    "script-src": {"'self'", "'wasm-unsafe-eval'"},
    **{directive: {"'self'"} for directive in ("style-src", "img-src", "font-src", "connect-src", "manifest-src",
                                                "worker-src")},
}
# What a browser may use of the machine: nothing the page does not.
DENIED_FEATURES = {"camera", "microphone", "geolocation", "payment", "usb", "fullscreen"}


def policy_problems(policy, framing=True):
    """What is wrong with a Content-Security-Policy, as a list of texts."""
    directives = {}
    for part in policy.split(";"):
        words = part.split()
        if words:
            directives[words[0].lower()] = words[1:]
    problems = []
    if directives.get("default-src") != ["'none'"]:
        problems.append(f"default-src is {directives.get('default-src')}, not 'none'")
    for closed in ("base-uri", "form-action") + (("frame-ancestors",) if framing else ()):
        if directives.get(closed) != ["'none'"]:
            problems.append(f"{closed} is {directives.get(closed)}, not 'none'")
    if not framing and "frame-ancestors" in directives:
        problems.append("frame-ancestors in a <meta>, where browsers ignore it")
    for directive, sources in directives.items():
        if directive in ("default-src", "base-uri", "form-action", "frame-ancestors"):
            continue
        extra = set(sources) - ALLOWED.get(directive, set())
        if extra:
            problems.append(f"{directive} allows {sorted(extra)}")
    for needed in ("script-src", "style-src"):
        if needed not in directives:
            problems.append(f"no {needed}")
    return problems


def check_headers(what, status, headers, policy):
    for name, value in SECURITY.items():
        check(headers.get(name) == value, f"{what} ({status}) comes with {name}: {headers.get(name)}, not {value}")
    check(headers.get("content-security-policy") == policy,
          f"{what} ({status}) comes with another policy: {headers.get('content-security-policy')}")
    features = dict(re.findall(r"([a-z-]+)=\(([^)]*)\)", headers.get("permissions-policy", "")))
    allowed = sorted(feature for feature in DENIED_FEATURES if features.get(feature) != "")
    check(not allowed, f"{what} ({status}) does not deny {allowed}: Permissions-Policy "
          f"{headers.get('permissions-policy')}")


def nginx_own_files():
    """nginx's own files, as a system nginx has them (its logs, its pid file,
    its temporary folders), each with its size and time."""
    found = {}
    for top in ("/var/log/nginx", "/var/lib/nginx", "/run/nginx.pid"):
        paths = [top] if os.path.isfile(top) else [os.path.join(folder, name) for folder, folders, files in
                                                    os.walk(top) for name in files + folders]
        for path in paths:
            try:
                info = os.stat(path)
            except OSError:
                continue
            found[path] = (info.st_size, info.st_mtime_ns)
    return found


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

    before = nginx_own_files()
    served = Nginx(site)
    try:
        # The server's own hygiene: no version told, each text with its
        # character set, the manifest as a manifest.
        status, headers, _ = get(served.port, "/index.html", None)
        check(headers.get("server") == "nginx", f"the server tells {headers.get('server')!r}, not just 'nginx'")
        style = next(name for name in names if name.startswith("style.") and name.endswith(".css"))
        for path, kind in (("/index.html", "text/html"), ("/" + style, "text/css"),
                           ("/manifest.webmanifest", "application/manifest+json")):
            status, headers, _ = get(served.port, path, None)
            check(status == 200 and headers.get("content-type") == f"{kind}; charset=utf-8",
                  f"{path} ({status}) comes as {headers.get('content-type')!r}, not '{kind}; charset=utf-8'")
        # The policy: as strict as the page allows, and the page's own the
        # same but framing (a <meta> cannot forbid that).
        status, headers, _ = get(served.port, "/", None)
        policy = headers.get("content-security-policy", "")
        problems = policy_problems(policy)
        check(not problems, f"the policy {policy!r}: {'; '.join(problems)}")
        meta = re.findall(rb'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', page)
        check(len(meta) == 1, f"the page has {len(meta)} policies in a <meta>")
        meta = meta[0].decode()
        problems = policy_problems(meta, framing=False)
        check(not problems, f"the page's <meta> policy {meta!r}: {'; '.join(problems)}")
        check(meta == re.sub(r";\s*frame-ancestors [^;]*", "", policy),
              f"the page's <meta> policy is not the server's but framing:\n  {meta}\n  {policy}")
        check(b"<script>" not in page and not re.search(rb"<script(?![^>]*\bsrc=)", page),
              "the page has a script of its own text, which its policy refuses")
        # Every kind of file, and a name that is not there: the security
        # headers, and how long a browser may keep it.
        kinds = [
            ("/", 200, "no-cache"),
            ("/index.html", 200, "no-cache"),
            ("/sw.js", 200, "no-cache"),
            ("/manifest.webmanifest", 200, "no-cache"),
            ("/fonts/LICENSE.txt", 200, "no-cache"),
            ("/no-such-file.html", 404, None),
            ("/index.html.br", 404, None),
        ]
        hashed = [("game.", ".js"), ("game.", ".wasm"), ("style.", ".css"), ("fonts/", ".woff2"),
                  ("images/portrait.", ".webp"), ("images/icon.", ".svg"), ("images/icon-192.", ".png")]
        for start, extension in hashed:
            found = [name for name in names if name.startswith(start) and name.endswith(extension)
                     and re.search(r"\.[0-9a-f]{10}\.[a-z0-9]+$", name)]
            check(found, f"the site has no {start}….{extension} with its hash in its name")
            kinds.append(("/" + found[0], 200, YEAR))
        for path, expected, cache in kinds:
            for accepted in (None, "gzip, deflate, br"):
                status, headers, _ = get(served.port, path, accepted)
                what = f"{path} (Accept-Encoding: {accepted})"
                check(status == expected, f"{what} is answered {status}, not {expected}")
                check_headers(what, status, headers, policy)
                check(headers.get("cache-control") == cache,
                      f"{what} comes with Cache-Control: {headers.get('cache-control')}, not {cache}")

        # A folder without its slash: sent to it by path, not to the host the
        # request named.
        status, headers, _ = get(served.port, "/fonts", None, host="elsewhere.example")
        check(status == 301 and headers.get("location") == "/fonts/",
              f"/fonts asked by another host's name is answered {status} to {headers.get('location')}")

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
    # The server kept to its own folder: nginx's own log, pid and temporary
    # files, as a system nginx has them, are as they were.
    after = nginx_own_files()
    changed = sorted(path for path in set(before) | set(after) if before.get(path) != after.get(path))
    check(not changed, f"the site's server wrote into nginx's own files: {changed}")

    # Started by an ordinary user, as a player runs ./run web: every file
    # nginx keeps is in the server's own folder, none where a system nginx
    # keeps them (its pid file, its temporary folders), which such a user may
    # not write.
    # (The user's own copy of the script, its configuration and the site,
    # in a folder that user can read: the checkout may lie in a private one.)
    if os.geteuid() == 0:
        readable = tempfile.mkdtemp()
        try:
            os.chmod(readable, 0o755)
            for name in ("scripts/serve-web.sh", "web/nginx.conf.in"):
                os.makedirs(os.path.join(readable, os.path.dirname(name)), exist_ok=True)
                shutil.copy2(os.path.join(ROOT, name), os.path.join(readable, name))
            shutil.copytree(site, os.path.join(readable, "site"))
            for folder, folders, files in os.walk(readable):
                for name in folders + files:
                    path = os.path.join(folder, name)
                    os.chmod(path, 0o755 if os.path.isdir(path) or name.endswith(".sh") else 0o644)
            served = Nginx(os.path.join(readable, "site"), user="nobody", root=readable)
            try:
                status, _, body = get(served.port, "/index.html", None)
                check(status == 200 and body == page,
                      f"started by a user, the server answers /index.html with {status}")
            finally:
                served.stop()
        finally:
            shutil.rmtree(readable, ignore_errors=True)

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
