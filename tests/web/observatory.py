#!/usr/bin/python3
"""The MDN HTTP Observatory's tests (npm, through observatory.mjs) against the
site as ./run web serves it (Debian's nginx, scripts/serve-web.sh): every
test the site's own server answers for passes, and the score on those is at
least 100. HTTPS redirection and HSTS belong to the host that adds TLS in
front of it (web/README.md) and are left out.
Usage: observatory.py SITE_FOLDER"""
import json
import os
import subprocess

from browser import DEADLINE, Nginx, check, fail, run, site_from_arguments

site = site_from_arguments()
HERE = os.path.dirname(os.path.abspath(__file__))
TLS_HOSTS = {"redirection", "strict-transport-security"}


def main():
    served = Nginx(site)
    try:
        scan = subprocess.run(["node", "observatory.mjs", "127.0.0.1", str(served.port)], cwd=HERE,
                              capture_output=True, text=True, timeout=DEADLINE)
    finally:
        served.stop()
    if scan.returncode != 0:
        fail(f"the Observatory's scan failed ({scan.returncode}): {scan.stderr.strip()[-2000:]}")
    tests = json.loads(scan.stdout)["tests"]
    # The package's redirection test names itself by its function.
    ours = {name: test for name, test in tests.items()
            if name.removesuffix("Test") not in TLS_HOSTS}
    check(len(ours) == 8, f"the Observatory ran {sorted(ours)}, not the server's 8 tests")
    score = 100
    for name, test in sorted(ours.items()):
        print(f"{name}: {test['result']} ({test['modifier']:+d})")
        score += test["modifier"]
    failed = [f"{name}: {test['result']}" for name, test in ours.items() if not test["pass"]]
    check(not failed, f"the Observatory's tests failed: {failed}")
    check(score >= 100, f"the Observatory's score on the server's tests is {score}, under 100")
    print(f"score on the server's tests: {score}")


run(main)
