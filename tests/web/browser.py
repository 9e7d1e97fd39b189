"""What the tests of the web page share: the site served over HTTP on a free
local port, headless Chromium driven through ChromeDriver with real key and
pointer events, and waiting for an event with a generous deadline.

Before the page's own scripts run, every page gets two instruments: a clock
the test sets (the page's `Date`, which the game reads its time of day from)
and a recorder of the tones the page starts (its Web Audio oscillators)."""
import functools
import http.server
import os
import shutil
import socket
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

DEADLINE = 90  # seconds for any one awaited event

# What the game says on its message line.
PROMPT = "Компьютер загадал число, угадайте какое!"
LOWER = "Ваше число меньше загаданного!!!"
HIGHER = "Ваше число больше загаданного!!!"
HIT = "Браво! Вы угодали число!!!"


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def skip_without_site(site):
    """Exit code 77 (skipped) without the web build, unless REQUIRE_WEB_BUILD=1."""
    if os.path.isfile(os.path.join(site, "index.html")) and os.path.isfile(os.path.join(site, "game.wasm")):
        return
    what = f"no web build in {site}: build it with 'cmake --preset web && cmake --build --preset web'"
    if os.environ.get("REQUIRE_WEB_BUILD") == "1":
        fail(what)
    print("SKIP:", what)
    sys.exit(77)


def wait(condition, what, seconds=DEADLINE):
    """The first true value of condition(), polled until the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"waited {seconds} s in vain: {what}")
        time.sleep(0.05)


def first_number(milliseconds_since_midnight, draws=1):
    """The game's hidden number after seeding with the time of day and
    `draws` numbers drawn: a 32-bit linear congruential sequence, the high
    word of state times 1000."""
    state = milliseconds_since_midnight
    for _ in range(draws):
        state = (state * 0x08088405 + 1) % 2**32
    return (state * 1000) >> 32


class Site:
    """The site's folder served on 127.0.0.1 at a free port, in a thread of
    this process; counts the bytes of every response it sends."""

    def __init__(self, directory):
        self.sent = []  # (path, bytes of the body)
        site = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def copyfile(self, source, outputfile):
                before = source.tell()
                super().copyfile(source, outputfile)
                site.sent.append((self.path, source.tell() - before))

        class Server(http.server.ThreadingHTTPServer):
            allow_reuse_address = True
            daemon_threads = True
            connections = set()

            def get_request(self):
                connection, address = super().get_request()
                self.connections.add(connection)
                return connection, address

            def shutdown_request(self, request):
                self.connections.discard(request)
                super().shutdown_request(request)

        handler = functools.partial(Handler, directory=directory)
        self.server = Server(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        """Stops listening and drops every open connection (the browser keeps
        some open in advance), so that nothing more is answered."""
        self.server.shutdown()
        self.server.server_close()
        for connection in list(self.server.connections):
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            connection.close()


INSTRUMENTS = """
(() => {
  const RealDate = Date;
  let fixed = %(clock)s;
  class TestDate extends RealDate {
    constructor(...given) {
      if (given.length === 0 && fixed !== null) super(fixed); else super(...given);
    }
    static now() { return fixed !== null ? fixed : RealDate.now(); }
  }
  window.Date = TestDate;
  window.setTestClock = milliseconds => { fixed = milliseconds; };
  window.tones = [];
  if (window.OscillatorNode) {
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...given) {
      window.tones.push(this.type + ' ' + this.frequency.value);
      return start.apply(this, given);
    };
  }
})();
"""


class Browser:
    """Headless Chromium with its own profile, preferring `languages`."""

    def __init__(self, languages="ru-RU,ru", width=1024, height=700, clock=None, mobile=False, profile=None):
        self.profile = profile or tempfile.mkdtemp(prefix="web-test-profile-")
        self.own_profile = profile is None
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--disable-default-apps",
                         "--disable-features=Translate,MediaRouter", "--autoplay-policy=no-user-gesture-required",
                         f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                         f"--lang={languages.split(',')[0]}"]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {"intl.accept_languages": languages})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(DEADLINE)
        if mobile:
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": INSTRUMENTS % {"clock": "null" if clock is None else str(clock)}})

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.quit()

    def quit(self):
        try:
            self.driver.quit()
        finally:
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    # --- Reading the page

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def text(self, element_id):
        return self.js("const e = document.getElementById(arguments[0]); return e ? e.textContent : null;",
                       element_id)

    def shown(self, element_id):
        """Whether the element is on the page and drawn (not hidden)."""
        return self.js("const e = document.getElementById(arguments[0]);"
                       "return !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';",
                       element_id)

    def message(self):
        return self.text("Label2")

    def field(self):
        """The field's text as shown, and its selection."""
        return self.js("const f = document.getElementById('MaskEdit1');"
                       "return [f.value, f.selectionStart, f.selectionEnd];")

    def focused(self):
        return self.js("return document.activeElement ? document.activeElement.id : '';")

    def tones(self):
        return self.js("return window.tones.slice();")

    def forget_tones(self):
        self.js("window.tones = [];")

    def shown_menu(self):
        return self.js("const m = document.querySelector('.menu'); return !!m && !m.hidden")

    def kept_files(self):
        """How many files the page's service worker keeps, once it controls the page."""
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            if (!navigator.serviceWorker.controller) { done(0); return; }
            caches.keys().then(names => Promise.all(names.map(name => caches.open(name).then(c => c.keys()))))
              .then(lists => done(lists.reduce((count, list) => count + list.length, 0)), () => done(0));""")

    def set_clock(self, milliseconds):
        self.js("window.setTestClock(arguments[0]);", milliseconds)

    def open(self, url):
        self.driver.get(url)
        wait(lambda: self.message(), "the page shows the message line")

    # --- Acting as a player

    def actions(self):
        return ActionChains(self.driver)

    def keys(self, *keys):
        chain = self.actions()
        for key in keys:
            chain.send_keys(key)
        chain.perform()

    def chord(self, modifier, key):
        self.actions().key_down(modifier).send_keys(key).key_up(modifier).perform()

    def click(self, element_id, button="left"):
        """A press at the middle of the element, where the page draws it."""
        self.press_at(self.element(element_id), None, button)

    def press_at(self, element, offset, button="left"):
        """A press at `offset` (x, y) from the element's top left corner, or at
        its middle for None."""
        chain = self.actions()
        if offset is None:
            chain.move_to_element(element)
        else:
            size = element.size
            chain.move_to_element_with_offset(element, offset[0] - size["width"] / 2,
                                              offset[1] - size["height"] / 2)
        if button == "right":
            chain.context_click()
        else:
            chain.click()
        chain.perform()

    def click_menu_item(self):
        self.press_at(self.js("return document.querySelector('.menu button')"), None)

    def guess(self, number):
        """Types a number over the whole field and presses Enter."""
        self.chord(Keys.CONTROL, "a")
        self.keys(f"{number:03d}", Keys.ENTER)


def site_from_arguments():
    if len(sys.argv) < 2:
        fail(f"usage: {sys.argv[0]} SITE_FOLDER")
    site = sys.argv[1]
    skip_without_site(site)
    return site


def run(test):
    """Runs test(); a WebDriver failure is the test's failure."""
    try:
        test()
    except WebDriverException as error:
        fail(f"the browser: {error.msg}")
    print("PASS")
