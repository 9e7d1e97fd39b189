#!/usr/bin/python3
"""The table of behaviours (tests/behaviours/behaviours.txt) played on the
web page in a real browser: every row from a new game (the page loaded again
with its clock at 12:00:00.000 UTC), its steps as real key and pointer input
(WebDriver's actions; Chromium's own protocol for the context-menu key, which
WebDriver's keys lack), its checks read back from what the page draws: the
texts, what shows, the focused element, the field's value and selection, the
tones the page starts, the error box, the menus, the links it opens, the end.
One browser serves every row; each row is reported on its own.
ROWS=name,name or ROWS=prefix. runs only those rows.
Usage: behaviours.py SITE_FOLDER [ENGINE]"""
import os
import re
import sys
import time

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.actions.action_builder import ActionBuilder

from browser import ENGINE, ROOT, Browser, Keys, Site, fail, run, site_from_arguments

sys.path.insert(0, os.path.join(ROOT, "tests", "behaviours"))
import table  # noqa: E402

site = site_from_arguments()

# The page's clock: UTC milliseconds since the epoch, on some day.
DAY = 86_400_000
MIDNIGHT = 20_000 * DAY
NOON = MIDNIGHT + 12 * 3_600_000

# How long the checks of a block are polled before the row fails: the page
# answers a key in milliseconds, a busy machine may take seconds.
CHECK_DEADLINE = 30

# The form's bare ground a click of click:TForm1 or click:TForm2 falls on,
# as points of its client area.
GROUND = {"TForm1": (20, 200), "TForm2": (370, 190)}

# The menus' items as the game names them, and the words the page shows.
MENU_ITEMS = {"N1": "Автор программы", "Undo": "Отменить", "Cut": "Вырезать", "Copy": "Копировать",
              "Paste": "Вставить", "Delete": "Удалить", "SelectAll": "Выделить все"}
AUTHOR_MENU = ["Автор программы"]
EDIT_MENU = ["Отменить", "Вырезать", "Копировать", "Вставить", "Удалить", "Выделить все"]

KEYS = {"Enter": Keys.ENTER, "Tab": Keys.TAB, "Esc": Keys.ESCAPE, "Space": Keys.SPACE, "Left": Keys.ARROW_LEFT,
        "Right": Keys.ARROW_RIGHT, "Home": Keys.HOME, "End": Keys.END, "Bksp": Keys.BACKSPACE,
        "Del": Keys.DELETE, "F10": Keys.F10, "F4": Keys.F4, "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN,
        "Ins": Keys.INSERT}
MODIFIERS = {"S": Keys.SHIFT, "C": Keys.CONTROL, "A": Keys.ALT}
BUTTONS = {"left": 0, "middle": 1, "right": 2}

# Checks that a page holds before it has handled anything (nothing shows,
# nothing sounded): they count only once the others hold.
NEGATIVE = {("box", "none"), ("menu", "none"), ("about", "hidden"), ("ended", "no"), ("sounds", "-"),
            ("opened", "-"), ("number", "hidden"), ("restart", "hidden")}

# Put into every page loaded for a row, once the game has started: what the
# page shows, read as one snapshot; the addresses it opens (a click on a link
# outside the forms: the one the game's openAddress makes; or a click on a
# form's link the page left to the browser, which would follow it), kept
# from leaving the page; whether the browser was left to show its own
# context menu (a contextmenu event the page did not cancel), until the next
# key or press, which closes a browser's menu; and an answer to a snapshot
# asked for from another tab of the site (while the game's tab is away).
INSTRUMENTS = r"""
if (!window.behaviours) {
  const taken = {opened: [], browserMenu: ''};
  window.addEventListener('click', event => {
    const link = event.target.closest ? event.target.closest('a') : null;
    if (!link || link.closest('.ended'))
      return;
    if (!link.closest('.window') || !event.defaultPrevented)
      taken.opened.push(link.getAttribute('href'));
    event.preventDefault();
  });
  window.addEventListener('contextmenu', event => {
    if (!event.defaultPrevented)
      taken.browserMenu = event.target.id === 'MaskEdit1' ? 'edit'
        : 'the browser\'s own on ' + (event.target.id || event.target.className);
  });
  for (const type of ['keydown', 'mousedown'])
    window.addEventListener(type, () => { taken.browserMenu = ''; }, true);

  const shown = e => !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'
    && !e.closest('[hidden]');
  const text = id => { const e = document.getElementById(id); return e ? e.textContent : null; };
  const focused = () => {
    const e = document.activeElement;
    if (!e || e === document.body || e === document.documentElement)
      return 'nothing (the page)';
    if (e.closest('dialog'))
      return e.matches('.message-buttons button') ? 'box.OK' : 'the error box';
    if (e.closest('.menu'))
      return 'the menu («' + e.textContent + '»)';
    if (e.closest('.ended'))
      return 'the end\'s «' + e.textContent + '»';
    if (e.classList.contains('client') && e.closest('.window'))
      return e.closest('.window').id;
    return e.id || e.tagName + '.' + e.className;
  };
  window.behaviours = {
    snapshot() {
      const field = document.getElementById('MaskEdit1');
      const box = document.querySelector('dialog[open]');
      const menu = document.querySelector('.menu');
      const forms = {};
      for (const form of document.querySelectorAll('#desktop section.window')) {
        const client = form.querySelector('.client').getBoundingClientRect();
        const frame = form.getBoundingClientRect();
        forms[form.id] = {shown: shown(form), active: form.classList.contains('active'),
                          place: Math.round(frame.left + scrollX) + ',' + Math.round(frame.top + scrollY),
                          title: form.querySelector('.caption .title').textContent,
                          size: Math.round(client.width) + 'x' + Math.round(client.height)};
      }
      // Each control's caption, size, place in its form's inside (in the
      // form's own pixels, should the page have scaled it down) and font.
      const controls = {}, sizes = {}, layout = {};
      for (const control of document.querySelectorAll('#desktop [data-control]')) {
        controls[control.id] = control.classList.contains('button')
          ? control.querySelector('span').textContent : control.textContent;
        const r = control.getBoundingClientRect(), client = control.closest('.client');
        const inside = client.getBoundingClientRect();
        const scale = client.offsetWidth ? inside.width / client.offsetWidth : 1;
        sizes[control.id] = Math.round(r.width) + 'x' + Math.round(r.height);
        const style = getComputedStyle(control);
        // A hidden control has no box: the place its style gives it, where it
        // shows when it shows.
        const drawn = shown(control);
        layout[control.id] = {
          x: drawn ? Math.round((r.left - inside.left) / scale - client.clientLeft) : parseFloat(style.left),
          y: drawn ? Math.round((r.top - inside.top) / scale - client.clientTop) : parseFloat(style.top),
          size: drawn ? Math.round(r.width / scale) + 'x' + Math.round(r.height / scale)
            : parseFloat(style.width) + 'x' + parseFloat(style.height),
          pixels: parseFloat(style.fontSize), weight: parseInt(style.fontWeight, 10)};
      }
      const tones = window.tones.splice(0);
      const opened = taken.opened.splice(0);
      return {
        message: text('Label2'), counter: text('Label4'),
        field: field ? [field.value, field.selectionStart, field.selectionEnd] : null,
        number: shown(document.getElementById('Label1')) ? text('Label1') : null,
        restart: shown(document.getElementById('BitBtn2')),
        focus: focused(), forms, controls, sizes, layout,
        windows: [...document.querySelectorAll('#desktop section.window')].filter(shown).length,
        box: box ? {title: box.querySelector('.title').textContent, text: box.querySelector('p').textContent} : null,
        menu: menu && !menu.hidden ? [...menu.querySelectorAll('button')].map(item => item.textContent) : null,
        browserMenu: taken.browserMenu,
        ended: [!!document.querySelector('.ended'), !!document.querySelector('#TForm1, #TForm2, dialog')],
        tones, opened, errors: window.errors.slice(),
      };
    },
  };
  const channel = new BroadcastChannel('behaviours');
  channel.onmessage = event => {
    if (event.data === 'snapshot')
      channel.postMessage({snapshot: window.behaviours.snapshot()});
    else if (event.data && typeof event.data.clock === 'number') {
      window.setTestClock(event.data.clock);
      channel.postMessage({clockSet: event.data.clock});
    }
  };
}
"""

# The game's snapshot asked for from another tab of the site, or its clock
# set from there.
FROM_AWAY = """
const [asked, done] = arguments;
const channel = new BroadcastChannel('behaviours');
channel.onmessage = event => {
  const answer = event.data || {};
  if (asked === 'snapshot' ? answer.snapshot : answer.clockSet === asked.clock) {
    channel.close();
    done(answer.snapshot || true);
  }
};
channel.postMessage(asked);
"""

# Whatever the page does after an event it has handled (a task it set off, a
# frame) has run: two frames, then a task.
SETTLED = """
const done = arguments[arguments.length - 1];
requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done)));
"""

# Where a press on an element falls (the element by its id, or the first a
# selector finds, with the text when given): the nearest point to its middle
# where the press reaches it (or something inside it); for an element the
# pointer passes through (a frame drawn on the form), the nearest point of it
# that nothing else lies over; for one that something lies over wholly (a
# button under another, the forms under the error box), its middle, where
# the press reaches whatever lies there. Or, with (x, y), that point of the
# form's client area, and whether a control of the form lies over it there.
POINT_ON = """
const [which, withText, x, y] = arguments;
const e = document.getElementById(which)
  || [...document.querySelectorAll(which)].find(each => withText === null || each.textContent === withText);
if (!e)
  return null;
const hitAt = (px, py) => document.elementFromPoint(px, py);
const describe = hit => hit ? hit.id || hit.className || hit.tagName : 'nothing';
if (x !== null) {
  const client = e.querySelector('.client'), r = client.getBoundingClientRect();
  const at = [Math.round(r.left + x), Math.round(r.top + y)], hit = hitAt(...at);
  return [...at, !(hit && hit !== client && client.contains(hit)), describe(hit)];
}
const r = e.getBoundingClientRect();
const reaches = (px, py) => { const hit = hitAt(px, py); return !!hit && e.contains(hit); };
const middle = [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];
if (reaches(...middle))
  return [...middle, true, ''];
const points = [];
for (let py = Math.ceil(r.top); py < r.bottom; py++)
  for (let px = Math.ceil(r.left); px < r.right; px++)
    points.push([px, py]);
const away = ([px, py]) => Math.hypot(px - middle[0], py - middle[1]);
points.sort((a, b) => away(a) - away(b));
let found = points.find(([px, py]) => reaches(px, py));
if (!found && getComputedStyle(e).pointerEvents === 'none')
  found = points.find(([px, py]) => { const hit = hitAt(px, py); return !!hit && hit.contains(e); });
return found ? [...found, true, ''] : r.width > 0 && r.height > 0 ? [...middle, true, describe(hitAt(...middle))] : null;
"""

# The field's two ends, just inside its frame, and its middle's height.
FIELD_ENDS = """
const r = document.getElementById('MaskEdit1').getBoundingClientRect();
return [Math.ceil(r.left) + 2, Math.floor(r.right) - 2, Math.round(r.top + r.height / 2)];
"""


# WebKitWebDriver's first-button click after another button's press and
# release, stopped before the page hears it (see Driver.pointer).
STRAY_CLICK = """
if (arguments[0]) {
  window.stopStrayClick = event => {
    if (event.button === 0) {
      event.stopImmediatePropagation();
      event.preventDefault();
    }
  };
  window.addEventListener('click', window.stopStrayClick, {capture: true, once: true});
} else if (window.stopStrayClick) {
  window.removeEventListener('click', window.stopStrayClick, {capture: true});
  delete window.stopStrayClick;
}
"""


def poll(condition, seconds=CHECK_DEADLINE):
    """Whether condition() came true before the deadline."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


class StepError(Exception):
    """A step the driver could not make (what it needs is not on the page)."""


class Cannot(Exception):
    """A step this engine's driver cannot make as real input."""


def sounds_of(tones):
    """The alert sounds in the tones the page started ("square 180"), by their
    pattern: one square tone is a refused key's buzz, a pair of triangle tones
    rising is "lower" (go up), falling "higher", a run of rising sine tones the
    hit's chord; anything else is named as it is."""
    parsed = []
    for tone in tones:
        wave, _, frequency = tone.partition(" ")
        parsed.append((wave, float(frequency)))
    names, at = [], 0
    while at < len(parsed):
        wave, frequency = parsed[at]
        if wave == "square":
            names.append("refused")
            at += 1
        elif wave == "triangle" and at + 1 < len(parsed) and parsed[at + 1][0] == "triangle" \
                and parsed[at + 1][1] != frequency:
            names.append("lower" if parsed[at + 1][1] > frequency else "higher")
            at += 2
        elif wave == "sine":
            end = at + 1
            while end < len(parsed) and parsed[end][0] == "sine" and parsed[end][1] > parsed[end - 1][1]:
                end += 1
            names.append("hit" if end - at >= 3 else "sine " + "/".join(str(f) for _, f in parsed[at:end]))
            at = end
        else:
            names.append(f"{wave} {frequency}")
            at += 1
    return ",".join(names) or "-"


def clock_of(argument):
    """The page's clock for HH:MM:SS.mmm of the rows' day."""
    found = re.fullmatch(r"(\d\d):(\d\d):(\d\d)\.(\d\d\d)", argument)
    if not found:
        raise StepError(f"clock:{argument} is not HH:MM:SS.mmm")
    hours, minutes, seconds, milliseconds = map(int, found.groups())
    return MIDNIGHT + ((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds


class Driver:
    """Plays rows on the page in one browser: a row's steps as the player's
    input, its checks read from what the page shows."""

    def __init__(self, page, url):
        self.page = page
        self.url = url
        self.game = None       # the game's window handle
        self.away = None       # the other window's, while the game's is away
        self.tones = []        # the tones since the last block's checks
        self.opened = []       # the addresses since then

    # --- A new game

    def new_game(self):
        driver = self.page.driver
        if self.game is None:
            self.game = driver.current_window_handle
        for handle in driver.window_handles:
            if handle != self.game:
                driver.switch_to.window(handle)
                driver.close()
        driver.switch_to.window(self.game)
        self.away = None
        self.page.open(self.url)  # the clock at noon again: Browser(clock=NOON)
        if not poll(lambda: self.page.focused() == "MaskEdit1"):
            raise StepError(f"at the start the focus is on {self.page.focused()!r}, not in the field")
        self.page.js(INSTRUMENTS)
        self.tones, self.opened = [], []

    # --- Reading the page

    def snapshot(self):
        if self.away:
            shot = self.page.driver.execute_async_script(FROM_AWAY, "snapshot")
        else:
            shot = self.page.js("return window.behaviours.snapshot()")
        self.tones += shot["tones"]
        self.opened += shot["opened"]
        return shot

    def settle(self):
        if self.away:
            self.snapshot()  # a round trip through the game's tasks
        else:
            self.page.driver.execute_async_script(SETTLED)

    def read(self, kind, argument, shot):
        """What the page shows for the check, as the table writes it, and
        whether that is what the check expects."""
        value = argument
        if kind in ("text", "title", "size", "place", "font"):
            name, _, value = argument.partition(":")
        if kind == "message":
            seen = shot["message"]
        elif kind == "counter":
            seen = shot["counter"]
        elif kind == "field":
            seen = shot["field"][0].replace(" ", "_") if shot["field"] else "(no field)"
        elif kind == "selection":
            seen = f"{shot['field'][1]}-{shot['field'][2]}" if shot["field"] else "(no field)"
            if value == "part" and seen not in ("0-3", "(no field)"):
                seen = "part"
        elif kind == "number":
            seen = "hidden" if shot["number"] is None else shot["number"]
        elif kind == "restart":
            seen = "shown" if shot["restart"] else "hidden"
        elif kind == "focus":
            seen = shot["focus"]
        elif kind == "about":
            seen = "shown" if shot["forms"].get("TForm2", {}).get("shown") else "hidden"
        elif kind == "active":
            active = [name for name, form in shot["forms"].items() if form["shown"] and form["active"]]
            seen = ",".join(sorted(active)) or "none"
        elif kind == "windows":
            seen = str(shot["windows"])
        elif kind == "sounds":
            seen = sounds_of(self.tones)
        elif kind == "box":
            seen = shot["box"]["text"] if shot["box"] else "none"
        elif kind == "boxtitle":
            seen = shot["box"]["title"] if shot["box"] else "(no box)"
        elif kind == "opened":
            seen = ",".join(self.opened) or "-"
        elif kind == "menu":
            items = shot["menu"]
            if items is None:
                seen = shot["browserMenu"] or "none"
            elif items == AUTHOR_MENU:
                seen = "author"
            elif items == EDIT_MENU:
                seen = "edit"
            else:
                seen = f"a menu of {items}"
        elif kind == "text":
            seen = shot["controls"].get(name, f"(no {name})")
        elif kind == "title":
            seen = shot["forms"][name]["title"] if name in shot["forms"] else f"(no {name})"
        elif kind == "size":
            seen = shot["forms"][name]["size"] if name in shot["forms"] else shot["sizes"].get(name, f"(no {name})")
        elif kind == "place":
            # A form's frame on the page; a control's place in its form's
            # inside, with its size where the check gives one.
            if name in shot["forms"]:
                seen = shot["forms"][name]["place"]
            elif name in shot["layout"]:
                each = shot["layout"][name]
                seen = f"{each['x']},{each['y']}" + (f",{each['size']}" if value.count(",") == 2 else "")
            else:
                seen = f"(no {name})"
        elif kind == "font":
            # Points as a desktop's 96 pixels an inch make them.
            if name in shot["layout"]:
                each = shot["layout"][name]
                seen = f"{round(each['pixels'] * 72 / 96)}" + (",bold" if each["weight"] >= 600 else "")
            else:
                seen = f"(no {name})"
        elif kind == "ended":
            note, forms = shot["ended"]
            seen = "yes" if note and not forms else "no" if not note and forms else \
                f"half (the end's note {'shows' if note else 'is missing'}, the forms " \
                f"{'stay' if forms else 'are gone'})"
        else:
            raise StepError(f"this driver has no reading for the check {kind!r}")
        return seen, seen == value

    def mismatches(self, checks, shot, with_negative=True):
        found = []
        for kind, argument in checks:
            if not with_negative and (kind, argument) in NEGATIVE:
                continue
            seen, holds = self.read(kind, argument, shot)
            if not holds:
                found.append(f"{kind}:{argument} reads {seen!r}")
        return found

    def judge(self, checks):
        """Polls the checks until all hold (the negative ones counted only once
        the others hold), reads them once more after the page settled, and
        returns what then disagrees."""
        deadline = time.monotonic() + CHECK_DEADLINE
        while True:
            shot = self.snapshot()
            if not self.mismatches(checks, shot, with_negative=False) and not self.mismatches(checks, shot):
                self.settle()
                shot = self.snapshot()
                found = self.mismatches(checks, shot)
                break
            if time.monotonic() > deadline:
                found = self.mismatches(checks, shot)
                break
            time.sleep(0.05)
        self.tones, self.opened = [], []  # the next block hears and opens its own
        if shot["errors"]:
            found.append(f"the page's uncaught errors: {shot['errors']}")
        return found

    # --- Acting as a player

    def pointer(self, x, y, button, held=()):
        """A press and release of the mouse's button at the page's point.
        WebKitWebDriver releases another button than the first as the first
        (a mouseup with button 0, which the page and the game ignore after a
        right or middle press) and then clicks with the first on what the
        press and the release share: that click, which no real right or
        middle click makes, is kept from the page."""
        stray = self.page.engine == "webkit" and button != 0
        if stray:
            self.page.js(STRAY_CLICK, True)
        builder = ActionBuilder(self.page.driver)
        # The keys and the pointer act tick by tick: a key's tick pauses the
        # pointer, a pointer's tick the keys, so the keys are held throughout.
        for modifier in held:
            builder.key_action.key_down(MODIFIERS[modifier])
            builder.pointer_action.pause(0)
        builder.pointer_action.move_to_location(x, y)
        builder.pointer_action.pointer_down(button=button).pointer_up(button=button)
        for _ in range(3 if held else 0):
            builder.key_action.pause(0)
        for modifier in reversed(held):
            builder.key_action.key_up(MODIFIERS[modifier])
            builder.pointer_action.pause(0)
        try:
            builder.perform()
        finally:
            if stray:
                self.page.js(STRAY_CLICK, False)

    def press(self, target, button="left", text=None, held=()):
        """A press and release of the button on the target: an element's id
        or a selector (the first element it finds with `text`), a form's
        bare ground, or one of the field's ends (MaskEdit1@left, @right),
        with the modifiers `held` down."""
        if button not in BUTTONS:
            raise StepError(f"no mouse button {button!r}")
        if target in ("MaskEdit1@left", "MaskEdit1@right"):
            left, right, y = self.page.js(FIELD_ENDS)
            found = (left if target.endswith("left") else right, y)
        elif target in GROUND:
            found = self.page.js(POINT_ON, target, None, *GROUND[target])
            if found and not found[2]:
                raise StepError(f"at the point {GROUND[target]} of {target} lies {found[3]}, not its bare ground")
        else:
            found = self.page.js(POINT_ON, target, text, None, None)
        if not found:
            raise StepError(f"{target} is not on the page, or no press can reach it")
        self.pointer(found[0], found[1], BUTTONS[button], held)

    def key(self, name):
        *held, key = name.split("-") if len(name) > 1 and name[1] == "-" else [name]
        if key == "Menu":
            if held:
                raise StepError(f"key:{name}: the menu key with modifiers")
            if not self.page.can("cdp"):
                raise Cannot(f"{ENGINE}'s driver has no context-menu key (WebDriver's keys have none)")
            for kind in ("rawKeyDown", "keyUp"):
                self.page.cdp("Input.dispatchKeyEvent", {"type": kind, "key": "ContextMenu", "code": "ContextMenu",
                                                         "windowsVirtualKeyCode": 93, "nativeVirtualKeyCode": 93})
            return
        if key in KEYS:
            sent = KEYS[key]
        elif len(key) == 1 and key.isalnum():
            sent = key
        else:
            raise StepError(f"no key {key!r}")
        chain = self.page.actions()
        for modifier in held:
            if modifier not in MODIFIERS:
                raise StepError(f"no modifier {modifier!r} in key:{name}")
            chain.key_down(MODIFIERS[modifier])
        chain.send_keys(sent)
        for modifier in reversed(held):
            chain.key_up(MODIFIERS[modifier])
        chain.perform()

    def step(self, kind, argument):
        page = self.page
        if kind == "type":
            page.keys(*[" " if character == "_" else character for character in argument])
        elif kind == "key":
            self.key(argument)
        elif kind == "click":
            target, _, button = argument.partition(":")
            try:
                held, target = table.held(target)
            except table.TableError as error:
                raise StepError(f"click:{argument}: {error}")
            if target == "box.OK":
                target = "dialog[open] .message-buttons button"
                if not page.js("return !!document.querySelector(arguments[0])", target):
                    raise StepError("no error box shows")
            self.press(target, button or "left", held=held)
        elif kind == "dclick":
            found = page.js(POINT_ON, argument, None, None, None)
            if not found:
                raise StepError(f"{argument} is not on the page")
            builder = ActionBuilder(page.driver)
            builder.pointer_action.move_to_location(found[0], found[1])
            builder.pointer_action.click().click()
            builder.perform()
        elif kind == "drag":
            if argument != "MaskEdit1":
                raise StepError(f"drag:{argument}: only the field is dragged across")
            left, right, y = page.js(FIELD_ENDS)
            builder = ActionBuilder(page.driver)
            builder.pointer_action.move_to_location(left, y).pointer_down()
            builder.pointer_action.move_to_location(right, y).pointer_up()
            builder.perform()
        elif kind == "choose":
            if argument not in MENU_ITEMS:
                raise StepError(f"no menu item {argument!r}")
            items = page.js("const m = document.querySelector('.menu');"
                            "return m && !m.hidden ? [...m.querySelectorAll('button')].map(b => b.textContent) : null")
            if not items and self.snapshot()["browserMenu"]:
                raise Cannot(f"choose:{argument}: the browser's own menu shows (the page left the right click to"
                             " it), and no driver chooses its items")
            if not items or MENU_ITEMS[argument] not in items:
                raise StepError(f"no menu with «{MENU_ITEMS[argument]}» shows (the menu: {items})")
            self.press(".menu button", text=MENU_ITEMS[argument])
        elif kind == "close":
            if not page.js("return !!document.querySelector(`#${arguments[0]}:not([hidden]) .caption .close`)",
                           argument):
                raise StepError(f"{argument} shows no close box")
            self.press(f"#{argument} .caption .close")
        elif kind == "clock":
            if self.away:
                page.driver.execute_async_script(FROM_AWAY, {"clock": clock_of(argument)})
            else:
                page.set_clock(clock_of(argument))
        elif kind == "away":
            # Another window takes the focus: a new tab of the browser in
            # Chromium, whose headless windows each keep a focus of their own;
            # a new window in the others. It shows a page of the site, from
            # which the game's tab is read.
            page.driver.switch_to.new_window("tab" if ENGINE == "chromium" else "window")
            self.away = page.driver.current_window_handle
            page.driver.get(self.url + "elsewhere")
        elif kind in ("back", "return"):
            # The other window closes; for "back" the player then clicks the
            # main form's caption bar (on its title, clear of the close box).
            if self.away:
                page.driver.close()
                self.away = None
            page.driver.switch_to.window(self.game)
            if not poll(lambda: page.js("return document.hasFocus()")):
                raise StepError("the game's window never had the focus again")
            if kind == "back":
                self.press("#TForm1 .caption .title")
        else:
            raise StepError(f"no step {kind!r}")

    # --- A row

    def play(self, row):
        """What disagreed in the row, or None; raises Cannot for a step this
        engine's driver cannot make."""
        try:
            self.new_game()
        except StepError as error:
            return str(error)
        for number, (steps, checks) in enumerate(row.blocks, 1):
            for kind, argument in steps:
                try:
                    self.step(kind, argument)
                except StepError as error:
                    return f"block {number}: the step {kind}:{argument}: {error}"
            try:
                found = self.judge(checks)
            except StepError as error:
                return f"block {number}: {error}"
            if found:
                done = " ".join(f"{kind}:{argument}" if argument else kind for kind, argument in steps)
                return f"block {number} (after {done or 'the start'}): " + "; ".join(found)
        return None


def main():
    rows = table.selected(table.read(), "web")
    if not rows:
        fail(f"no row of the table is named {os.environ.get('ROWS')!r}")
    report = table.Report("web")
    print(f"{len(rows)} rows in {ENGINE}", flush=True)
    served = Site(site)
    started = time.monotonic()
    try:
        with Browser(clock=NOON) as page:
            if page.can("cdp"):
                # Chromium asks the player before the page reads the clipboard
                # (the edit menu's Paste): the player's yes, given beforehand.
                page.cdp("Browser.grantPermissions", {
                    "origin": served.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
            driver = Driver(page, served.url)
            for row in rows:
                if not row.applies_to("web"):
                    report.row_skipped(row, f"not on the web: {row.not_on['web']}")
                    continue
                for attempt in (1, 2):
                    try:
                        why = driver.play(row)
                    except Cannot as error:
                        why = Cannot(str(error))
                    except WebDriverException as error:
                        why = f"the browser: {error.msg}"
                        # WebKitGTK's page process can die of GLib's own
                        # "getauxval () failed: Interrupted system call" on a
                        # busy machine: the row is played once more on a new
                        # page, and a second such end is the row's failure.
                        if attempt == 1:
                            print(f"the browser failed in {row.name} ({error.msg or 'no message'}): the row again",
                                  flush=True)
                            continue
                    break
                if isinstance(why, Cannot):
                    report.row_skipped(row, str(why))
                    continue
                if why:
                    report.row_failed(row, why)
                else:
                    report.row_passed(row)
    finally:
        served.stop()
    print(f"{time.monotonic() - started:.1f} s for {len(rows)} rows in {ENGINE}", flush=True)
    if report.close():
        fail(f"{report.failed} of the table's rows failed in {ENGINE}")


run(main)
