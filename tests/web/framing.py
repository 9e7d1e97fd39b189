#!/usr/bin/python3
"""No other site can frame the game: a page of another origin frames the
site as ./run web serves it (Debian's nginx, scripts/serve-web.sh), and the
browser refuses to show it there. The same page frames the same files served
without headers, where the game starts inside the frame: the test
can see a framed game when there is one.
Usage: framing.py SITE_FOLDER [chromium|firefox|webkit]"""
import functools
import http.server
import os
import threading

from browser import Browser, Nginx, check, run, site_from_arguments, wait

site = site_from_arguments()


def plain_server(directory, framed):
    """A server of another origin with no headers of its own: /frame.html
    frames the two addresses in `framed` (the nginx site, the plain one),
    every other path is a file of `directory`."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def send_head(self):
            if self.path.split("?")[0] != "/frame.html":
                return super().send_head()
            page = ("<!DOCTYPE html><html><head><meta charset='utf-8'><title>Another site</title></head><body>"
                    + "".join(f"<iframe id='{name}' width='900' height='700' src='{address}'"
                              f" onload=\"this.dataset.loaded='yes'\"></iframe>" for name, address in framed.items())
                    + "</body></html>").encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            return __import__("io").BytesIO(page)

    handler = functools.partial(Handler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    served = Nginx(site)
    framed = {}
    plain = plain_server(site, framed)
    port = plain.server_address[1]
    # 127.0.0.1 and localhost: two origins, whatever the ports.
    framed.update({"shipped": served.url, "plain": f"http://localhost:{port}/"})
    try:
        with Browser(width=1900, height=800) as page:
            page.driver.get(f"http://127.0.0.1:{port}/frame.html")
            frames = {name: page.element(name) for name in framed}

            # The plain one: the game, started inside another site's page.
            page.driver.switch_to.frame(frames["plain"])
            wait(lambda: page.js("return !!document.getElementById('desktop')"
                                 " && !!document.getElementById('MaskEdit1')"), "the game in the plain frame")
            page.driver.switch_to.default_content()

            # The shipped one: loaded, and no page of the game in it.
            wait(lambda: page.js("return document.getElementById('shipped').dataset.loaded === 'yes'"),
                 "the shipped site's frame ends loading")
            page.driver.switch_to.frame(frames["shipped"])
            shown = page.js("return [location.href, !!document.getElementById('desktop'),"
                            " document.body ? document.body.textContent.slice(0, 80) : '']")
            page.driver.switch_to.default_content()
            check(not shown[1], f"another site frames the game: its frame shows {shown[0]} ({shown[2]!r})")
            print(f"the shipped site's frame shows {shown[0]!r}")
    finally:
        plain.shutdown()
        plain.server_close()
        served.stop()


run(main)
