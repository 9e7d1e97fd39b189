#!/usr/bin/python3
"""A storm on the page: a few thousand random keys, mouse presses, finger
taps and drops, anywhere on the forms, menus and boxes that are shown. After
every few of them the page must hold: no uncaught error, the field three
digits or blanks, the attempts counter never lower than before unless the
game started anew (back to 0), the hidden number when shown 0-999, and only
the author's addresses (lower-case mailto: or http(s):) opened. «Выход» ends
the game on the way; the page is then opened again.
The random sequence is the engine's seed (STORM_SEED overrides it) and its
length STORM_STEPS (default 3000); a failure names the seed and the last
steps.
Usage: storm.py SITE_FOLDER [ENGINE]"""
import os
import random
import re
import sys

from browser import ENGINE, Browser, Site, check, run, site_from_arguments
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

site = site_from_arguments()
STEPS = int(os.environ.get("STORM_STEPS", "3000"))
SEED = int(os.environ.get("STORM_SEED", str({"chromium": 1, "firefox": 2, "webkit": 3}[ENGINE])))
CHECK_EVERY = 8

# Records on the page what a step may pass by between two checks: every value
# the counter shows, every address the game opens (kept from leaving the page).
# Once the game has ended, its «Новая игра» link stays on the page too (a key
# or press of the next steps would follow it to a page without the recorder):
# the next check opens the page again.
RECORDER = """
if (!window.storm) {
  window.storm = {counter: [], opened: []};
  const counter = document.getElementById('Label4');
  if (counter) {
    window.storm.counter.push(counter.textContent);
    new MutationObserver(() => window.storm.counter.push(counter.textContent))
      .observe(counter, {childList: true, characterData: true, subtree: true});
  }
  document.addEventListener('click', event => {
    const link = event.target.closest && event.target.closest('a');
    if (link && link.closest('.ended'))
      event.preventDefault();
    else if (link && !link.closest('.window')) {
      window.storm.opened.push(link.getAttribute('href'));
      event.preventDefault();
    }
  }, true);
}
"""

STATE = """
const field = document.getElementById('MaskEdit1');
const number = document.getElementById('Label1');
const shown = e => !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
const taken = window.storm ? {counter: window.storm.counter.splice(0), opened: window.storm.opened.splice(0)}
                           : {counter: [], opened: []};
return {
  ended: !!document.querySelector('.ended'),
  field: field ? field.value : null,
  number: shown(number) ? number.textContent : null,
  counter: taken.counter,
  opened: taken.opened,
  errors: window.errors ? window.errors.slice() : [],
};
"""

# The places a step may press or tap: what is shown of the forms, the menu
# and an error box, as rectangles of the page.
PLACES = """
const rects = [];
for (const selector of ['#TForm1', '#TForm2', '.menu', 'dialog[open]']) {
  for (const e of document.querySelectorAll(selector)) {
    const r = e.getBoundingClientRect();
    if (r.width > 0 && r.height > 0 && !e.hidden)
      rects.push([r.left, r.top, r.width, r.height]);
  }
}
const f = document.getElementById('MaskEdit1');
if (f) {
  const r = f.getBoundingClientRect();
  rects.push([r.left, r.top, r.width, r.height]);  // the field, more often than its share
}
return [rects, innerWidth, innerHeight];
"""

KEYS = ["0", "1", "4", "7", "9", "a", "ж", " ", Keys.BACKSPACE, Keys.DELETE, Keys.LEFT, Keys.RIGHT, Keys.HOME,
        Keys.END, Keys.UP, Keys.DOWN, Keys.ESCAPE, Keys.ENTER, Keys.TAB, Keys.SPACE, Keys.F1]
CHORDS = [(Keys.CONTROL, "a"), (Keys.CONTROL, "c"), (Keys.CONTROL, "x"), (Keys.CONTROL, "v"), (Keys.CONTROL, "z"),
          (Keys.SHIFT, Keys.TAB), (Keys.SHIFT, Keys.LEFT), (Keys.SHIFT, Keys.RIGHT), (Keys.SHIFT, Keys.HOME),
          (Keys.SHIFT, Keys.END), (Keys.SHIFT, Keys.F10), (Keys.SHIFT, Keys.INSERT), (Keys.SHIFT, Keys.DELETE),
          (Keys.CONTROL, Keys.INSERT), (Keys.ALT, Keys.BACKSPACE)]
KEY_NAMES = {getattr(Keys, name): name for name in dir(Keys) if name.isupper()}
DROPPED = ["1", "42", "999", "7 ", "x", "", "12345", "٣"]


class Storm:
    def __init__(self, page, url):
        self.page = page
        self.url = url
        self.random = random.Random(SEED)
        self.steps = []  # the last steps, for a failure's message
        self.ends = 0
        self.counts = {}

    def start(self):
        self.page.open(self.url)
        self.page.js(RECORDER)
        self.last_counter = None

    def fail(self, what):
        check(False, f"{what}\n  seed {SEED}, after {len(self.steps)} steps; the last ones:\n    "
              + "\n    ".join(self.steps[-25:]))

    def note(self, step):
        self.steps.append(step)
        kind = step.split(" ")[0]
        self.counts[kind] = self.counts.get(kind, 0) + 1

    # --- The steps

    def key(self):
        if self.random.random() < 0.3:
            modifier, key = self.random.choice(CHORDS)
            self.note(f"key {KEY_NAMES.get(modifier, modifier)}+{KEY_NAMES.get(key, key)}")
            self.page.actions().key_down(modifier).send_keys(key).key_up(modifier).perform()
        else:
            key = self.random.choice(KEYS)
            self.note(f"key {KEY_NAMES.get(key, repr(key))}")
            self.page.actions().send_keys(key).perform()

    def place(self):
        rects, width, height = self.page.js(PLACES)
        if not rects:
            return None
        left, top, w, h = self.random.choice(rects)
        x = min(max(left + self.random.uniform(1, max(w - 1, 1)), 0), width - 1)
        y = min(max(top + self.random.uniform(1, max(h - 1, 1)), 0), height - 1)
        return round(x), round(y)

    def press(self):
        at = self.place()
        if not at:
            return
        button = self.random.choice(["left", "left", "left", "right", "double"])
        self.note(f"press {button} at {at}")
        # The pointer jumps there, as the driver's moves take a quarter of a
        # second each by default.
        builder = ActionBuilder(self.page.driver, duration=0)
        builder.pointer_action.move_to_location(*at)
        if button == "right":
            builder.pointer_action.pointer_down(button=2).pointer_up(button=2)
        elif button == "double":
            builder.pointer_action.double_click()
        else:
            builder.pointer_action.click()
        builder.perform()

    def tap(self):
        at = self.place()
        if not at:
            return
        held = self.random.random() < 0.1  # now and then a long press
        self.note(f"tap {'held ' if held else ''}at {at}")
        if not held:
            self.page.tap(*at)
            return
        self.page.touch("touchStart", *at)
        self.page.js("return new Promise(done => setTimeout(done, 700))")
        self.page.touch("touchEnd")

    def drop(self):
        at = self.place()
        if not at:
            return
        text = self.random.choice(DROPPED)
        self.note(f"drop {text!r} at {at}")
        if self.page.can("cdp"):
            data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
            for kind in ("dragEnter", "dragOver", "drop"):
                self.page.cdp("Input.dispatchDragEvent", {"type": kind, "x": at[0], "y": at[1], "data": data})
        else:
            # The browser's drag events as a script makes them, with the text.
            self.page.js("""
                const [x, y, text] = arguments;
                const target = document.elementFromPoint(x, y);
                if (!target) return;
                const data = new DataTransfer();
                data.setData('text/plain', text);
                for (const type of ['dragenter', 'dragover', 'drop'])
                  target.dispatchEvent(new DragEvent(type, {bubbles: true, cancelable: true, clientX: x,
                                                           clientY: y, dataTransfer: data}));""", *at, text)

    # --- The checks

    def check(self):
        if len(self.page.driver.window_handles) > 1:
            self.fail("a step opened another window")
        state = self.page.js(STATE)
        if state["errors"]:
            self.fail(f"uncaught errors on the page: {state['errors']}")
        for address in state["opened"]:
            if not re.fullmatch(r"(mailto:[a-z0-9.]+@[a-z0-9.-]+|https?://[a-z0-9.-]+/?)", address or ""):
                self.fail(f"the game opened {address!r}")
        for value in state["counter"]:
            if not re.fullmatch(r"0|[1-9][0-9]*", value):
                self.fail(f"the counter shows {value!r}")
            if self.last_counter is not None and int(value) < self.last_counter and value != "0":
                self.fail(f"the counter went down from {self.last_counter} to {value}")
            self.last_counter = int(value)
        if state["ended"]:
            self.ends += 1
            self.note("(ended by «Выход»: opened again)")
            self.start()
            return
        if state["field"] is None or not re.fullmatch(r"[0-9 ]{3}", state["field"]):
            self.fail(f"the field holds {state['field']!r}")
        if state["number"] is not None and not re.fullmatch(r"[0-9]|[1-9][0-9]{1,2}", state["number"]):
            self.fail(f"the hidden number shows {state['number']!r}")

    def run(self):
        self.start()
        steps = [self.key] * 6 + [self.press] * 3 + [self.tap] * 2 + [self.drop]
        if not self.page.can("touch"):
            steps = [step for step in steps if step != self.tap]
        for number in range(STEPS):
            self.random.choice(steps)()
            if number % CHECK_EVERY == CHECK_EVERY - 1:
                self.check()
        self.check()
        print(f"{STEPS} steps (seed {SEED}): {self.counts}; ended by «Выход» {self.ends} times")


def main():
    if ENGINE == "webkit":
        print("SKIP: the storm runs in Chromium and Firefox")
        sys.exit(77)
    served = Site(site)
    try:
        with Browser() as page:
            Storm(page, served.url).run()
    finally:
        served.stop()


run(main)
