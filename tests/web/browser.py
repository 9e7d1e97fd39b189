"""What the tests of the web page share: the site served over HTTP on a free
local port, a browser of one of three engines driven with real key and
pointer events, and waiting for an event with a generous deadline.

The engines: Chromium (Selenium with ChromeDriver), Firefox ESR (Selenium
over Marionette, its own protocol: marionette.py) and WebKitGTK, the engine of
Safari (Selenium with WebKitWebDriver and its MiniBrowser, on an X display:
CTest runs these under Xvfb). A test takes the engine as its second argument.

Every page the server sends starts with the tests' instruments, a script of
the site's own origin (so the page's Content-Security-Policy stays as it is
shipped): a clock the test sets (the page's `Date`, which the game reads its
time of day from; its first value comes with the address, ?testclock=MS), a
recorder of the tones the page starts (its Web Audio oscillators), and a
recorder of the page's uncaught errors and of every securitypolicyviolation
event. The server sends every header of the site's nginx (web/nginx.conf.in),
and a report-only copy of its policy whose reports it collects: a violation
in the service worker is reported too. A browser ends, and the server stops,
with a failure if the policy was violated."""
import atexit
import glob
import http.server
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from marionette import MarionetteExecutor

ENGINES = ("chromium", "firefox", "webkit")
ENGINE = sys.argv[2] if len(sys.argv) > 2 else "chromium"
if ENGINE not in ENGINES:
    print(f"FAIL: no engine {ENGINE!r}; one of {', '.join(ENGINES)}", file=sys.stderr)
    sys.exit(1)
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

DEADLINE = 90  # seconds for any one awaited event

# What Firefox printed (its console, the pages' and its own): an error page
# of Firefox's says no more than its kind, its console says why. Read when a
# test fails on the browser, removed when the test ends.
CONSOLES = tempfile.mkdtemp(prefix="web-test-consoles-")
atexit.register(shutil.rmtree, CONSOLES, True)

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
    if os.path.isfile(os.path.join(site, "index.html")) and os.path.isfile(os.path.join(site, "sw.js")):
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


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INSTRUMENTS_PATH = "/test-instruments.js"
REPORTS_PATH = "/test-policy-reports"


def shipped_headers():
    """The headers web/nginx.conf.in adds to every answer, as (name, value)
    pairs (Cache-Control, which depends on the file, left out)."""
    with open(os.path.join(ROOT, "web", "nginx.conf.in"), encoding="utf-8") as config:
        found = re.findall(r'^\s*add_header\s+(\S+)\s+"([^"$]*)"\s+always;', config.read(), re.M)
    names = [name for name, _ in found]
    check("Content-Security-Policy" in names, f"web/nginx.conf.in adds no Content-Security-Policy ({names})")
    return found


def violations_text(violations):
    said = [f"{each.get('directive')} refused {each.get('blocked') or 'inline'!r} in {each.get('where')}"
            for each in violations]
    return "; ".join(f"{line} ({said.count(line)}×)" for line in dict.fromkeys(said))


class Site:
    """The site's folder served on 127.0.0.1 at a free port, in a thread of
    this process, the page with the tests' instruments; counts the bytes of
    every response it sends. With max_age, every response lets browsers keep
    it that many seconds; `directory` may be changed while it serves (a new
    version of the site)."""

    def __init__(self, directory, max_age=None):
        self.sent = []  # (path, bytes of the body)
        self.reports = []  # the policy's violations reported to the server
        self.directory = directory
        site = self
        headers = shipped_headers()
        policy = dict(headers)["Content-Security-Policy"]
        headers.append(("Content-Security-Policy-Report-Only", f"{policy}; report-uri {REPORTS_PATH}"))

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *arguments, **keywords):
                super().__init__(*arguments, directory=site.directory, **keywords)

            def log_message(self, *args):
                pass

            def end_headers(self):
                for name, value in headers:
                    self.send_header(name, value)
                if self.path.split("?")[0] == INSTRUMENTS_PATH:
                    # Kept, so that a page loaded with no network has them.
                    self.send_header("Cache-Control", "max-age=31536000, immutable")
                elif max_age is not None:
                    self.send_header("Cache-Control", f"max-age={max_age}")
                super().end_headers()

            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
                if self.path != REPORTS_PATH:
                    self.send_error(404)
                    return
                try:
                    report = json.loads(body).get("csp-report", {})
                except (ValueError, AttributeError):
                    report = {"raw": body[:200].decode("utf-8", "replace")}
                site.reports.append({"directive": report.get("effective-directive") or report.get("violated-directive"),
                                     "blocked": report.get("blocked-uri"), "where": report.get("document-uri")})
                self.send_response(204)
                self.end_headers()

            def send_head(self):
                path = self.path.split("?")[0]
                if path == INSTRUMENTS_PATH:
                    return self.sent_bytes(INSTRUMENTS.encode(), "text/javascript; charset=utf-8")
                if path not in ("/", "/index.html"):
                    return super().send_head()
                with open(os.path.join(site.directory, "index.html"), "rb") as page:
                    body = page.read().replace(b"<head>", b'<head>\n<script src="' + INSTRUMENTS_PATH.encode()
                                               + b'"></script>', 1)
                return self.sent_bytes(body, "text/html; charset=utf-8")

            def sent_bytes(self, body, kind):
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                return __import__("io").BytesIO(body)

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

        Handler.extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                                  ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}
        self.server = Server(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        """Stops listening and drops every open connection (the browser keeps
        some open in advance), so that nothing more is answered; fails if
        the site's policy was reported violated."""
        self.server.shutdown()
        self.server.server_close()
        for connection in list(self.server.connections):
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            connection.close()
        check(not self.reports, f"the page's policy was violated: {violations_text(self.reports)}")


class Nginx:
    """The site served as ./run web serves it: Debian's nginx with the
    project's configuration (scripts/serve-web.sh) on a free port of
    127.0.0.1, without the tests' instruments; stopped by its process id."""

    def __init__(self, directory, user=None, root=ROOT):
        """`user`: started by that user (runuser, from root) instead of this
        one; `root`: the checkout whose scripts/serve-web.sh and
        web/nginx.conf.in serve it."""
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        command = [os.path.join(root, "scripts", "serve-web.sh"), directory, str(self.port)]
        self.process = subprocess.Popen((["runuser", "-u", user, "--"] if user else []) + command)
        wait(self._answers, "nginx answers")

    def _answers(self):
        if self.process.poll() is not None:
            fail(f"nginx stopped (exit status {self.process.returncode})")
        try:
            with socket.create_connection(("127.0.0.1", self.port), timeout=2):
                return True
        except OSError:
            return False

    def stop(self):
        self.process.terminate()
        self.process.wait()


INSTRUMENTS = """
(() => {
  const RealDate = Date;
  const given = new URLSearchParams(location.search).get('testclock');
  let fixed = given === null ? null : Number(given);
  class TestDate extends RealDate {
    constructor(...given) {
      if (given.length === 0 && fixed !== null) super(fixed); else super(...given);
    }
    static now() { return fixed !== null ? fixed : RealDate.now(); }
  }
  window.Date = TestDate;
  window.setTestClock = milliseconds => { fixed = milliseconds; };
  window.violations = [];
  window.addEventListener('securitypolicyviolation', event => window.violations.push(
    {directive: event.effectiveDirective, blocked: event.blockedURI, where: event.documentURI}), true);
  window.errors = [];
  window.addEventListener('error', event => window.errors.push(String(event.message)));
  window.addEventListener('unhandledrejection', event => window.errors.push(String(event.reason)));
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
    """A browser of the test's engine with its own profile, preferring
    `languages`, its window `width` x `height`; `mobile`: a phone's touch
    screen (Chromium's emulation at pixel ratio 3; Firefox's touch events in
    its narrowest window, 500 pixels wide; WebKitGTK has neither);
    `forced_colours`: the system's colours forced on the page, as a
    high-contrast theme forces them (Chromium's emulation; Firefox's "override
    the page's colours: always"; an engine that can("forced colours"))."""

    def __init__(self, languages="ru-RU,ru", width=1024, height=700, clock=None, mobile=False, profile=None,
                 forced_colours=False):
        self.engine = ENGINE
        self.forced_colours = forced_colours
        if forced_colours and not self.can("forced colours"):
            fail(f"{ENGINE} cannot force the system's colours")
        self.clock = clock
        self.profile = profile or tempfile.mkdtemp(prefix="web-test-profile-")
        self.own_profile = profile is None
        if ENGINE == "chromium":
            self.driver = self._chromium(languages, width, height, mobile)
        elif ENGINE == "firefox":
            self.driver = self._firefox(languages, width, height, mobile)
        else:
            self.driver = self._webkit(languages, width, height)
        self.driver.set_script_timeout(DEADLINE)

    def _chromium(self, languages, width, height, mobile):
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
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        if mobile:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if self.forced_colours:
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [{"name": "forced-colors",
                                                                                 "value": "active"}]})
        return driver

    def _firefox(self, languages, width, height, mobile):
        preferences = {
            "intl.accept_languages": languages,
            "media.autoplay.default": 0,
            "browser.shell.checkDefaultBrowser": False,
            "browser.startup.homepage_override.mstone": "ignore",
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True,
            "browser.region.network.url": "",
            "network.connectivity-service.enabled": False,
            "network.captive-portal-service.enabled": False,
            "extensions.getAddons.cache.enabled": False,
            "browser.safebrowsing.update.enabled": False,
            "services.settings.server": "http://127.0.0.1:9/",
            "browser.tabs.remote.autostart": True,
            "devtools.console.stdout.content": True,
            "devtools.console.stdout.chrome": True,
        }
        if mobile:
            preferences.update({"dom.w3c_touch_events.enabled": 1})
        if self.forced_colours:
            preferences.update({"browser.display.document_color_use": 2})
        console = open(os.path.join(CONSOLES, f"firefox-{len(os.listdir(CONSOLES)) + 1}.txt"), "w")
        try:
            self.marionette = MarionetteExecutor(self.profile, preferences,
                                                 ["--headless", f"--window-size={width},{height}"], output=console)
        finally:
            console.close()  # Firefox has its own copy
        driver = webdriver.Remote(command_executor=self.marionette, options=webdriver.FirefoxOptions())
        driver.set_window_rect(width=width, height=height)
        return driver

    def _webkit(self, languages, width, height):
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        # WebKitGTK takes the preferred languages from the process's locale,
        # which must exist: made here from Debian's locale sources.
        preferred = [each.replace("-", "_") for each in languages.split(",")]
        countries = {"en": "en_US", "ru": "ru_RU", "uk": "uk_UA", "de": "de_DE"}
        first = preferred[0] if "_" in preferred[0] else countries.get(preferred[0], "en_US")
        locales = os.path.join(tempfile.gettempdir(), "web-test-locales")
        if not os.path.isdir(os.path.join(locales, first + ".UTF-8")):
            os.makedirs(locales, exist_ok=True)
            subprocess.run(["localedef", "-i", first, "-f", "UTF-8", os.path.join(locales, first + ".UTF-8")],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        environment = {**os.environ, "LOCPATH": locales, "LANGUAGE": ":".join(preferred), "LC_ALL": "",
                       "LANG": f"{first}.UTF-8"}
        saved = dict(os.environ)
        os.environ.clear()
        os.environ.update(environment)
        try:
            driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
        finally:
            os.environ.clear()
            os.environ.update(saved)
        driver.set_window_rect(width=width, height=height)
        return driver

    def can(self, feature):
        """Whether this engine's driver can make an event the test needs:
        "cdp" (Chromium's own protocol: drags from outside, a phone keyboard's
        text, an input method, emulated media), "touch" (a finger's
        pointer actions), "restart" (the same profile in a new browser),
        "forced colours" (see forced_colours)."""
        return {"cdp": ENGINE == "chromium", "touch": ENGINE in ("chromium", "firefox"),
                "restart": ENGINE in ("chromium", "firefox"),
                "forced colours": ENGINE in ("chromium", "firefox")}[feature]

    def cdp(self, command, parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.quit()

    def quit(self):
        """Ends the browser; fails if the page it shows saw its policy violated."""
        violations = self.shown_violations()
        try:
            self.driver.quit()
        finally:
            if ENGINE == "firefox":
                self.marionette.close()
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)
        check(not violations, f"the page's policy was violated: {violations_text(violations)}")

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

    def errors(self):
        """The uncaught errors and rejections of the page since it loaded."""
        return self.js("return window.errors ? window.errors.slice() : [];")

    def violations(self):
        """The securitypolicyviolation events of the page since it loaded."""
        return self.js("return window.violations ? window.violations.slice() : [];")

    def shown_violations(self):
        """violations() of the page shown now, none where there is no page
        to ask (none loaded yet, or the test has failed already)."""
        try:
            return self.violations()
        except WebDriverException:
            return []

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
        """Loads the address, after checking that the page shown until now
        saw no violation of its policy."""
        violations = self.shown_violations()
        check(not violations, f"the page's policy was violated: {violations_text(violations)}")
        if self.clock is not None and "testclock=" not in url:
            url += ("&" if "?" in url else "?") + f"testclock={self.clock}"
        self.driver.get(url)

        def started():
            errors = self.errors()
            check(not errors, f"the page stopped with errors: {errors}")
            return self.message()
        wait(started, "the page shows the message line")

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

    def touch(self, kind, x=None, y=None):
        """A finger going down at the page's point (x, y) ("touchStart"), or
        up ("touchEnd"): Chromium's emulated touch screen, or the driver's
        touch pointer (an engine that can("touch"))."""
        if self.can("cdp"):
            points = [] if x is None else [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
            self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            return
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        actions = ActionBuilder(self.driver, mouse=finger, duration=0)  # a finger lands, it does not slide there
        if kind == "touchStart":
            actions.pointer_action.move_to_location(round(x), round(y)).pointer_down()
        else:
            actions.pointer_action.pointer_up()
        actions.perform()

    def tap(self, x, y):
        """A finger's quick tap at the page's point (x, y). The driver gets
        the finger's landing and lifting in one sequence: two round trips to
        a busy browser may hold the finger down long enough for a long press,
        which opens a menu instead of clicking."""
        if self.can("cdp"):
            self.touch("touchStart", x, y)
            self.touch("touchEnd")
            return
        finger = PointerInput(interaction.POINTER_TOUCH, "finger")
        actions = ActionBuilder(self.driver, mouse=finger, duration=0)
        actions.pointer_action.move_to_location(round(x), round(y)).pointer_down().pointer_up()
        actions.perform()

    def click_menu_item(self):
        self.press_at(self.js("return document.querySelector('.menu button')"), None)

    def open_about(self):
        """The About form, from the author menu of a right press on the main form's ground."""
        client = self.js("return document.querySelector('#TForm1 .client')")
        self.press_at(client, (20, 200), "right")
        wait(self.shown_menu, "the author menu")
        self.click_menu_item()
        wait(lambda: self.shown("TForm2"), "the About form")

    def guess(self, number):
        """Types a number over the whole field and presses Enter."""
        self.chord(Keys.CONTROL, "a")
        self.keys(f"{number:03d}", Keys.ENTER)


def site_from_arguments():
    if len(sys.argv) < 2:
        fail(f"usage: {sys.argv[0]} SITE_FOLDER [{'|'.join(ENGINES)}]")
    site = sys.argv[1]
    skip_without_site(site)
    return site


def run(test):
    """Runs test(); a WebDriver failure is the test's failure."""
    try:
        test()
    except WebDriverException as error:
        for console in sorted(glob.glob(os.path.join(CONSOLES, "*.txt"))):
            lines = [line for line in open(console, encoding="utf-8", errors="replace").read().splitlines() if line]
            if lines:
                print(f"The end of {os.path.basename(console)}'s console:", *lines[-40:], sep="\n  ", file=sys.stderr)
        fail(f"the browser: {error.msg}")
    print("PASS")
