#!/usr/bin/python3
"""The web page's number field, a row for each family of input: typing,
refused characters, Backspace, Delete, Esc, moving and extending the
selection, the clipboard keys with the browser's clipboard, presses, drags
and a double click of the mouse, text dropped on the field, and the text a
phone's keyboard enters. Each row starts on a freshly loaded page (the field
"000", all selected) and checks what the field shows: its text and selection.
Usage: field.py SITE_FOLDER"""
import time

from browser import DEADLINE, Browser, Keys, Site, fail, run, site_from_arguments, wait

site = site_from_arguments()
CTRL = Keys.CONTROL


def keys(*sequence):
    return lambda page: page.keys(*sequence)


def ctrl(key):
    return lambda page: page.chord(CTRL, key)


def shift(*sequence):
    def act(page):
        chain = page.actions().key_down(Keys.SHIFT)
        for key in sequence:
            chain.send_keys(key)
        chain.key_up(Keys.SHIFT).perform()
    return act


def steps(*acts):
    def act(page):
        for each in acts:
            each(page)
    return act


def character_x(page, position):
    """The x of the boundary before `position` in the field, from its left edge,
    as the browser lays out the field's text."""
    return page.js("const f = document.getElementById('MaskEdit1'), s = getComputedStyle(f);"
                   "const c = document.createElement('canvas').getContext('2d'); c.font = s.font;"
                   "return parseFloat(s.borderLeftWidth) + parseFloat(s.paddingLeft)"
                   " + c.measureText(f.value.slice(0, arguments[0])).width;", position)


def press(position, modifier=None):
    """A left press on the field, just right of the boundary before `position`."""
    def act(page):
        field = page.element("MaskEdit1")
        x = character_x(page, position) + 1
        chain = page.actions()
        if modifier:
            chain.key_down(modifier)
        chain.move_to_element_with_offset(field, x - field.size["width"] / 2, 0).click()
        if modifier:
            chain.key_up(modifier)
        chain.perform()
    return act


def drag(start, end):
    def act(page):
        field = page.element("MaskEdit1")
        half = field.size["width"] / 2
        (page.actions().move_to_element_with_offset(field, character_x(page, start) + 1 - half, 0)
         .click_and_hold().move_by_offset(character_x(page, end) - character_x(page, start), 0)
         .release().perform())
    return act


def double_click(page):
    page.actions().double_click(page.element("MaskEdit1")).perform()


def drop(text, position):
    """Text dragged in from elsewhere and dropped just right of the boundary
    before `position`, through the browser's own drag events."""
    def act(page):
        box = page.js("const r = document.getElementById('MaskEdit1').getBoundingClientRect();"
                      "return [r.left, r.top + r.height / 2]")
        x, y = box[0] + character_x(page, position) + 1, box[1]
        data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            page.cdp("Input.dispatchDragEvent", {"type": kind, "x": x, "y": y, "data": data})
    return act


def phone_keyboard(text):
    """Text a phone's on-screen keyboard enters: input, with no key named."""
    return lambda page: page.cdp("Input.insertText", {"text": text})


def composed(text):
    """Text an input method composes a character at a time, then commits."""
    def act(page):
        for end in range(1, len(text) + 1):
            page.cdp("Input.imeSetComposition", {
                "text": text[:end], "selectionStart": end, "selectionEnd": end})
        page.cdp("Input.insertText", {"text": text})
    return act


def alt(key):
    return lambda page: page.chord(Keys.ALT, key)


def command(key):
    """A key with a Mac keyboard's Command (Meta)."""
    return lambda page: page.chord(Keys.META, key)


def clipboard_from_elsewhere(text):
    """`text` copied from another text box of the page, then the focus back in
    the field."""
    def act(page):
        page.js("const t = document.createElement('textarea'); t.id = 'elsewhere';"
                "t.style.position = 'fixed'; t.style.left = '0'; t.style.bottom = '0';"
                "document.body.appendChild(t);")
        page.click("elsewhere")
        page.keys(text)
        page.chord(CTRL, "a")
        page.chord(CTRL, "c")
        page.click("MaskEdit1")
    return act


def settled(condition):
    """Polls condition() until it holds or the deadline passes; the caller
    checks what it finds either way."""
    deadline = time.monotonic() + DEADLINE
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.05)


def from_edit_menu(word):
    """The field's edit menu from the keyboard (Shift+F10), its item `word`
    reached with the arrow keys and chosen with Enter."""
    def act(page):
        shift(Keys.F10)(page)
        wait(page.shown_menu, f"Shift+F10 opens the edit menu for {word!r}")
        for _ in range(8):
            if page.js("return document.activeElement.textContent") == word:
                break
            page.keys(Keys.ARROW_DOWN)
        page.keys(Keys.ENTER)
        wait(lambda: not page.shown_menu(), f"the edit menu closes on {word!r}")
    return act


def phone_backspace(page):
    """A phone keyboard's delete key: a key the page cannot name, which deletes
    backwards through the browser's editing."""
    for kind in ("rawKeyDown", "keyUp"):
        page.cdp("Input.dispatchKeyEvent", {
            "type": kind, "key": "Unidentified", "windowsVirtualKeyCode": 229,
            "commands": ["deleteBackward"] if kind == "rawKeyDown" else []})


# Rows whose input only Chromium's own protocol can make (a drag from outside
# the page, a phone keyboard's text, an input method); the other engines'
# drivers have no such events.
CDP_ONLY = {"digits dropped on the field", "a dropped letter is refused", "a phone's keyboard types",
            "an input method's digits count once committed", "a phone's keyboard deletes",
            # The browser reads its clipboard for the page only with the player's
            # leave, which only Chromium's protocol can give.
            "the edit menu's Copy, then its Paste"}

# Rows that end in the page's own read of the clipboard: the browser answers
# it later, so the field changes some time after the last key.
ANSWERED_LATER = {"the edit menu's Copy, then its Paste"}

# name, what the player does, the field's text, selection start and end,
# whether the refused-input sound plays
ROWS = [
    ("digits overwrite from the first position", keys("4", "2"), "42 ", 2, 3, False),
    ("a fourth digit is refused", keys("1", "2", "3", "4"), "123", 3, 3, True),
    ("a letter over the whole text blanks it", keys("x"), "   ", 0, 1, True),
    ("a letter on one position changes nothing", keys(Keys.HOME, "x"), "000", 0, 1, True),
    ("a blank is refused too", keys(Keys.HOME, " "), "000", 0, 1, True),
    ("Home then a digit", keys(Keys.HOME, "5"), "500", 1, 2, False),
    ("End then Backspace", keys(Keys.END, Keys.BACKSPACE), "00 ", 2, 3, False),
    ("Backspace at the first position", keys(Keys.HOME, Keys.BACKSPACE), "000", 0, 1, False),
    ("Delete blanks the selection", keys(Keys.DELETE), "   ", 0, 1, False),
    ("Esc restores the text", keys("7", "7", Keys.ESCAPE), "000", 0, 3, False),
    ("Right moves one position", keys(Keys.HOME, Keys.RIGHT), "000", 1, 2, False),
    ("Shift+Left extends backwards", steps(keys(Keys.END), shift(Keys.LEFT, Keys.LEFT)), "000", 1, 3, False),
    ("Ctrl+A selects all", steps(keys(Keys.HOME), ctrl("a")), "000", 0, 3, False),
    ("Ctrl+C then Ctrl+V", steps(keys("1", "2", "3"), ctrl("a"), ctrl("c"), keys(Keys.DELETE), ctrl("v")),
     "123", 3, 3, False),
    ("Ctrl+X then Ctrl+V", steps(keys("4", "5", "6"), ctrl("a"), ctrl("x"), keys(Keys.HOME), ctrl("v")),
     "456", 3, 3, False),
    ("Ctrl+X blanks the selection", steps(keys("4", "5", "6"), ctrl("a"), ctrl("x")), "   ", 0, 1, False),
    ("a pasted letter is refused", steps(clipboard_from_elsewhere("7a"), ctrl("a"), ctrl("v")), "000", 0, 3, True),
    ("pasted digits", steps(clipboard_from_elsewhere("98"), ctrl("a"), ctrl("v")), "98 ", 2, 3, False),
    ("Ctrl+Z undoes", steps(keys("9", "9"), ctrl("z")), "000", 0, 3, False),
    ("cut, then pasted back", steps(keys("4", "2"), ctrl("a"), ctrl("x"), ctrl("v")), "42 ", 2, 3, False),
    ("copied, then pasted back", steps(keys("3", "8"), ctrl("a"), ctrl("c"), keys(Keys.DELETE), ctrl("v")),
     "38 ", 2, 3, False),
    ("clicked into from a button, Esc restores the text at the click",
     steps(keys("1", "2", Keys.TAB), press(0), keys("9", Keys.ESCAPE)), "12 ", 0, 3, False),
    ("Command+A selects all", steps(keys(Keys.HOME), command("a")), "000", 0, 3, False),
    ("Command+Z undoes", steps(keys("9", "9"), command("z")), "000", 0, 3, False),
    ("a press places the caret", press(2), "000", 2, 3, False),
    ("a press right of the text", press(3), "000", 3, 3, False),
    ("Shift and a press extend", steps(press(0), press(2, Keys.SHIFT)), "000", 0, 2, False),
    ("a drag selects", drag(0, 2), "000", 0, 2, False),
    ("a double click selects all", steps(press(1), double_click), "000", 0, 3, False),
    ("digits dropped on the field", drop("12", 1), "012", 3, 3, False),
    ("a dropped letter is refused", drop("1x", 1), "000", 0, 3, True),
    ("a phone's keyboard types", phone_keyboard("5"), "5  ", 1, 2, False),
    ("an input method's digits count once committed", composed("123"), "123", 3, 3, False),
    ("Alt and a digit is the window's", steps(keys(Keys.HOME), alt("5")), "000", 0, 1, False),
    ("a phone's keyboard deletes", steps(phone_keyboard("5"), phone_backspace), "   ", 0, 1, False),
    ("the edit menu's Select All", steps(keys(Keys.HOME), from_edit_menu("Выделить все")), "000", 0, 3, False),
    ("the edit menu's Undo", steps(keys("9", "9"), from_edit_menu("Отменить")), "000", 0, 3, False),
    ("the edit menu's Delete", steps(keys("1", "2"), ctrl("a"), from_edit_menu("Удалить")), "   ", 0, 1, False),
    # Digits no row before copies: the clipboard outlives a row.
    ("the edit menu's Cut, then Ctrl+V", steps(keys("7", "5", "3"), ctrl("a"), from_edit_menu("Вырезать"),
                                               keys(Keys.HOME), ctrl("v")), "753", 3, 3, False),
    ("the edit menu's Copy, then Ctrl+V", steps(keys("6", "1"), ctrl("a"), from_edit_menu("Копировать"),
                                                keys(Keys.DELETE), ctrl("v")), "61 ", 2, 3, False),
    ("the edit menu's Copy, then its Paste", steps(keys("2", "7"), ctrl("a"), from_edit_menu("Копировать"),
                                                   keys(Keys.DELETE), from_edit_menu("Вставить")), "27 ", 2, 3, False),
]


def main():
    served = Site(site)
    failures = []
    try:
        with Browser() as page:
            if page.can("cdp"):
                page.cdp("Browser.grantPermissions", {
                    "origin": served.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
            for name, act, text, start, end, beeps in ROWS:
                if name in CDP_ONLY and not page.can("cdp"):
                    print(f"skipped in {page.engine}: {name}")
                    continue
                page.open(served.url)
                wait(lambda: page.field() == ["000", 0, 3] and page.focused() == "MaskEdit1",
                     f"{name}: the field at start")
                page.forget_tones()
                act(page)
                if name in ANSWERED_LATER:
                    settled(lambda: page.field() == [text, start, end])
                shown = page.field()
                heard = page.tones() == ["square 180"] * len(page.tones()) and bool(page.tones())
                if shown != [text, start, end] or heard != beeps:
                    failures.append(f"{name}: the field shows {shown}, refused sound {heard};"
                                    f" expected {[text, start, end]}, refused sound {beeps}")
            # The field's edit menu from the keyboard is the game's, in the
            # page's words, with the game's enabled items; Esc closes it and
            # the field has the focus again. A right click in the field leaves
            # the browser's own menu: the game opens none.
            page.open(served.url)
            wait(lambda: page.focused() == "MaskEdit1", "the field has the focus at start")
            shift(Keys.F10)(page)
            wait(page.shown_menu, "Shift+F10 in the field opens the edit menu")
            items = page.js("return [...document.querySelectorAll('.menu > *')].map(e =>"
                            " e.getAttribute('role') === 'separator' ? '|'"
                            " : e.textContent + (e.getAttribute('aria-disabled') === 'true' ? '-' : ''))")
            expected = ["Отменить-", "|", "Вырезать", "Копировать", "Вставить", "Удалить", "|", "Выделить все"]
            if items != expected:
                failures.append(f"the edit menu's items are {items}, not {expected}")
            if page.js("return document.activeElement.textContent") != "Вырезать":
                failures.append("the edit menu's first enabled item does not have the focus")
            # While it is open its window's caption bar stays active; a click
            # on its greyed item does nothing; a page that changes its size
            # keeps it open.
            if not page.js("return document.getElementById('TForm1').classList.contains('active')"):
                failures.append("the main form's caption bar is drawn inactive while its edit menu is open")
            page.press_at(page.js("return document.querySelector('.menu button')"), None)
            if not page.shown_menu() or page.js("return document.activeElement.textContent") != "Вырезать":
                failures.append("a click on the greyed «Отменить» closed the edit menu or moved the focus")
            size = page.driver.get_window_size()
            page.driver.set_window_size(size["width"] - 100, size["height"] - 100)
            wait(lambda: page.js("return innerWidth") < size["width"] - 50, "the page is narrower")
            if not page.shown_menu():
                failures.append("the edit menu closed when the page changed its size")
            page.driver.set_window_size(size["width"], size["height"])
            page.keys(Keys.ESCAPE)
            wait(lambda: not page.shown_menu() and page.focused() == "MaskEdit1",
                 "Esc closes the edit menu and the field has the focus again")
            # F10 closes it too, as it leaves a desktop's menus.
            shift(Keys.F10)(page)
            wait(page.shown_menu, "Shift+F10 opens the edit menu again")
            page.keys(Keys.F10)
            wait(lambda: not page.shown_menu() and page.focused() == "MaskEdit1",
                 "F10 closes the edit menu and the field has the focus again")
            # A right-click on a button moves no focus (the author menu opens),
            # so Enter after Esc is still the field's guess, not «Выход».
            page.press_at(page.element("BitBtn3"), None, "right")
            wait(page.shown_menu, "a right-click on «Выход» opens the author menu")
            page.keys(Keys.ESCAPE)
            wait(lambda: not page.shown_menu(), "Esc closes the author menu")
            if page.focused() != "MaskEdit1":
                failures.append(f"after a right-click on «Выход» and Esc the focus is on {page.focused()!r}")
            page.press_at(page.element("MaskEdit1"), None, "right")
            page.keys(Keys.ESCAPE)
            if page.shown_menu() or page.field() != ["000", 0, 3]:
                failures.append(f"a right click in the field opened the game's menu {page.shown_menu()},"
                                f" the field {page.field()}")
            # A drop takes no focus: a later click in the field, by the mouse,
            # is where Esc's restore point is taken.
            if page.can("cdp"):
                page.open(served.url)
                wait(lambda: page.focused() == "MaskEdit1", "the field has the focus at start")
                page.keys(Keys.TAB)
                drop("42", 0)(page)
                if page.focused() != "BitBtn1" or page.field()[0] != "420":
                    failures.append(f"a drop on the field: the focus on {page.focused()!r}, the field {page.field()}")
                press(0)(page)
                page.keys("9", Keys.ESCAPE)
                if page.field() != ["420", 0, 3]:
                    failures.append(f"Esc after a drop and a click restores {page.field()}, not the dropped 420")
            else:
                print(f"skipped in {page.engine}: a drop takes no focus")
    finally:
        served.stop()
    if failures:
        fail("\n  ".join(["the field:"] + failures))


run(main)
