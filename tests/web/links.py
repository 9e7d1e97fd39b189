#!/usr/bin/python3
"""The About form's two links on the page: real links (<a>) carrying the
address the game opens (the e-mail as mailto:, the home page, both in lower
case), taking the focus only from the game's Tab. A plain click, pressed and
released on a link, and Enter on the focused one go to the game, which opens
the address once; the browser follows nothing itself. A press that ends
elsewhere opens nothing. Another button, a click with Ctrl or Shift and the
context menu are left to the browser (the page does not cancel them); Enter
with a modifier is the game's (it opens nothing) and the browser does not act
on it. Under forced colours (Chromium, Firefox) the links are drawn as the
browser draws links, not as the labels around them.
Usage: links.py SITE_FOLDER [ENGINE]"""
from selenium.webdriver.common.actions.action_builder import ActionBuilder

from browser import ENGINE, Browser, Keys, Site, check, run, site_from_arguments, wait

site = site_from_arguments()

MAIL = "mailto:bortomir@nordelsk.example"
HOME = "http://www.bortomir.example/"
E_MAIL, HOME_PAGE = "TForm2.Label2", "TForm2.Label3"

# Records every click, middle click and context menu as it reaches the
# window, after the page's own listeners: on which link (the About form's by
# its id, the one the game's openAddress makes as "the game"), its address,
# and whether the page cancelled it; then cancels it while keepOnPage is set,
# so that nothing leaves the page and no menu of the browser's stays open.
# (The right button's auxclick, which some engines send too, opens nothing
# anywhere.)
RECORDER = """
window.heard = [];
window.keepOnPage = true;
for (const type of ['click', 'auxclick', 'contextmenu']) {
  window.addEventListener(type, event => {
    const link = event.target.closest ? event.target.closest('a') : null;
    if (link && !(type === 'auxclick' && event.button !== 1))
      window.heard.push([type, link.id || 'the game', link.getAttribute('href'), event.defaultPrevented]);
    if (window.keepOnPage)
      event.preventDefault();
  });
}
"""


# --- The gestures

def click(on, modifier=None):
    def gesture(page):
        chain = page.actions()
        if modifier:
            chain.key_down(modifier)
        chain.move_to_element(page.element(on)).click()
        if modifier:
            chain.key_up(modifier)
        chain.perform()
    return gesture


# The events of a press and release of another mouse button than the first,
# as a browser sends them to the page (on Linux the context menu's at the
# press), made by a script.
OTHER_BUTTON = """
const [id, button] = arguments;
const target = document.getElementById(id), box = target.getBoundingClientRect();
const types = button === 2 ? ['mousedown', 'contextmenu', 'mouseup', 'auxclick'] : ['mousedown', 'mouseup', 'auxclick'];
for (const type of types)
  target.dispatchEvent(new MouseEvent(type, {bubbles: true, cancelable: true, composed: true, button,
                                             buttons: type === 'mouseup' || type === 'auxclick' ? 0 : 1 << button,
                                             clientX: box.left + box.width / 2, clientY: box.top + box.height / 2}));
"""


def press_button(on, button):
    """A press and release of the mouse's button (1 the middle, 2 the right).
    WebKitWebDriver releases the first button whatever button it pressed (a
    left click follows), so in WebKitGTK the page gets the events a script
    makes instead."""
    def gesture(page):
        if page.engine == "webkit":
            page.js(OTHER_BUTTON, on, button)
            return
        box = page.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                      "return [r.left + r.width / 2, r.top + r.height / 2]", on)
        builder = ActionBuilder(page.driver)
        builder.pointer_action.move_to_location(round(box[0]), round(box[1]))
        builder.pointer_action.pointer_down(button=button).pointer_up(button=button)
        builder.perform()
    return gesture


def drag(start, *through):
    """Pressed on `start`, moved over each of `through`, released on the last."""
    def gesture(page):
        chain = page.actions().move_to_element(page.element(start)).click_and_hold()
        for each in through:
            chain.move_to_element(page.element(each))
        chain.release().perform()
    return gesture


def key_on(on, key, modifier=None):
    """The game's Tab to the link, then the key on it."""
    def gesture(page):
        for _ in range(3):
            if page.focused() == on:
                break
            page.keys(Keys.TAB)
        check(page.focused() == on, f"Tab does not reach {on} (at {page.focused()!r})")
        if modifier:
            page.chord(modifier, key)
        else:
            page.keys(key)
    return gesture


# A gesture -> what the game opens, and which events on the link the page
# leaves to the browser (does not cancel).
CASES = [
    ("a click on the e-mail", click(E_MAIL), [MAIL], []),
    ("a click on the home page", click(HOME_PAGE), [HOME], []),
    ("pressed on the home page, released on a label", drag(HOME_PAGE, "TForm2.Label4"), [], []),
    ("pressed on the e-mail, released on the portrait", drag(E_MAIL, "TForm2.Image1"), [], []),
    ("pressed on a label, released on the home page", drag("TForm2.Label7", HOME_PAGE), [], []),
    ("pressed on the e-mail, moved off and back", drag(E_MAIL, "TForm2.Label1", E_MAIL), [MAIL], []),
    ("Ctrl+click on the home page", click(HOME_PAGE, Keys.CONTROL), [], [("click", HOME_PAGE)]),
    ("Shift+click on the e-mail", click(E_MAIL, Keys.SHIFT), [], [("click", E_MAIL)]),
    ("a middle click on the home page", press_button(HOME_PAGE, 1), [], [("auxclick", HOME_PAGE)]),
    ("a right click on the e-mail", press_button(E_MAIL, 2), [], [("contextmenu", E_MAIL)]),
    ("Enter on the e-mail", key_on(E_MAIL, Keys.ENTER), [MAIL], []),
    ("Enter on the home page", key_on(HOME_PAGE, Keys.ENTER), [HOME], []),
    ("Shift+Enter on the home page", key_on(HOME_PAGE, Keys.ENTER, Keys.SHIFT), [], []),
    ("Ctrl+Enter on the e-mail", key_on(E_MAIL, Keys.ENTER, Keys.CONTROL), [], []),
]


def links(url):
    with Browser() as page:
        page.open(url)
        page.open_about()
        found = page.js("return [arguments[0], arguments[1]].map(id => { const e = document.getElementById(id);"
                        " return [e.tagName, e.getAttribute('href'), e.href, e.textContent, e.getAttribute('role'),"
                        " e.tabIndex]; })", E_MAIL, HOME_PAGE)
        expected = [["A", MAIL, MAIL, " Bortomir@Nordelsk.example", None, -1],
                    ["A", HOME, HOME, " Http://www.Bortomir.example/ ", None, -1]]
        check(found == expected, f"the About form's links are {found}, not {expected}")
        page.js(RECORDER)
        window = page.driver.current_window_handle
        for name, gesture, opened, left in CASES:
            page.js("window.heard = [];")
            gesture(page)
            # The page answers an event while it is dispatched, which the
            # driver's action waits for; two more frames let whatever the
            # browser does after it (acting on the same key or click a second
            # time) arrive too before everything heard is judged.
            page.driver.execute_async_script("const done = arguments[arguments.length - 1];"
                                             "requestAnimationFrame(() => requestAnimationFrame(() => done()))")
            heard = page.js("return window.heard")
            by_game = [address for _, on, address, _ in heard if on == "the game"]
            browsers = [(kind, on) for kind, on, _, cancelled in heard if on != "the game" and not cancelled]
            check(by_game == opened, f"{name}: the game opened {by_game}, not {opened} (heard {heard})")
            check(browsers == left, f"{name}: the page left {browsers} to the browser, not {left} (heard {heard})")
            check(page.shown("TForm2"), f"{name}: the About form closed")
            check(page.driver.window_handles == [window], f"{name}: a window or tab opened")
            check(page.errors() == [], f"{name}: uncaught errors {page.errors()}")
            print(f"{name}: the game opened {by_game or 'nothing'}, the browser's: {browsers or 'nothing'}")

        # What the browser then does itself: a middle click opens the home
        # page in a new tab (not in WebKitGTK, whose driver makes no middle
        # click).
        if page.engine != "webkit":
            page.js("window.heard = []; window.keepOnPage = false;")
            press_button(HOME_PAGE, 1)(page)
            wait(lambda: len(page.driver.window_handles) == 2, "a middle click opens the home page in a new tab")
            for handle in page.driver.window_handles:
                if handle != window:
                    page.driver.switch_to.window(handle)
                    page.driver.close()
            page.driver.switch_to.window(window)
            check(page.shown("TForm2"), "the About form closed after the middle click")
            by_game = [address for _, on, address, _ in page.js("return window.heard") if on == "the game"]
            check(by_game == [], f"the game opened {by_game} for the middle click")
            print("a middle click opened the home page in a new tab")


def forced_colours(url):
    with Browser(forced_colours=True) as page:
        page.open(url)
        check(page.js("return matchMedia('(forced-colors: active)').matches"), "the colours are not forced")
        page.open_about()
        colours = page.js("""
            const plain = document.createElement('a');
            plain.href = '#elsewhere';
            plain.textContent = 'a link';
            document.querySelector('#TForm2 .client').appendChild(plain);
            const colour = id => getComputedStyle(document.getElementById(id)).color;
            const found = {plain: getComputedStyle(plain).color, email: colour(arguments[0]),
                           home: colour(arguments[1]), label: colour('TForm2.Label6')};
            plain.remove();
            return found;""", E_MAIL, HOME_PAGE)
        check(colours["email"] == colours["plain"] and colours["home"] == colours["plain"],
              f"under forced colours the links are not drawn as links: {colours}")
        check(colours["plain"] != colours["label"], f"under forced colours a link looks like a label: {colours}")
        print(f"forced colours: {colours}")


def main():
    served = Site(site)
    try:
        links(served.url)
        if ENGINE in ("chromium", "firefox"):
            forced_colours(served.url)
        else:
            print(f"skipped in {ENGINE}: forced colours (its driver cannot force them)")
    finally:
        served.stop()


run(main)
