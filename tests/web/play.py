#!/usr/bin/python3
"""A whole game in the web page, in headless Chromium with real key presses
and clicks: the start state, both error boxes, the counter, the hit found by
a binary search on the message line, the green number, a guess after the
hit, restart, the author menu and the About form with its links, the rule
that a number is drawn when the main form becomes active from the About form
and not when the browser's tab comes back, the four sounds, and the end.
SCREENSHOTS=DIR keeps the page after the hit with the About form open as
DIR/web-desktop.png.
Usage: play.py SITE_FOLDER"""
import os

from browser import (HIGHER, HIT, LOWER, PROMPT, Browser, Keys, Site, check, first_number,
                     run, site_from_arguments, wait)

site = site_from_arguments()

# The page's clock, as the test sets it: UTC milliseconds since the epoch.
DAY = 86_400_000
MIDNIGHT = 20_000 * DAY  # some UTC midnight
T0 = MIDNIGHT + ((12 * 60 + 34) * 60 + 56) * 1000 + 789  # 12:34:56.789


def since_midnight(at):
    return at % DAY


def menu_key(page):
    """The context-menu key on the focused element: the browser's own key
    event where the driver can make one (Chromium's protocol), else the
    page's key event as the browser would dispatch it."""
    if page.can("cdp"):
        for kind in ("rawKeyDown", "keyUp"):
            page.cdp("Input.dispatchKeyEvent", {"type": kind, "key": "ContextMenu", "code": "ContextMenu",
                                                "windowsVirtualKeyCode": 93, "nativeVirtualKeyCode": 93})
    else:
        page.js("document.activeElement.dispatchEvent(new KeyboardEvent('keydown',"
                " {key: 'ContextMenu', code: 'ContextMenu', bubbles: true, cancelable: true}))")


def main():
    served = Site(site)
    try:
        with Browser(clock=T0) as page:
            play(page, served.url)
    finally:
        served.stop()


def play(page, url):
    page.open(url)

    # The start: the application's title, the main form's caption, the prompt,
    # the counter at 0, the field at "000" with all of it selected and the
    # focus, the hidden number and the restart button not shown, no About form.
    check(page.driver.title == "Угадай число", f"the page's title is {page.driver.title!r}")
    caption = page.js("return document.querySelector('#TForm1 .title').textContent")
    check(caption == "Угадай число от 0 до 1000", f"the main form's caption is {caption!r}")
    check(page.message() == PROMPT, f"the message line at start is {page.message()!r}")
    check(page.text("Label4") == "0", f"the counter at start is {page.text('Label4')!r}")
    check(page.text("Label3") == "Попытка :", "the counter's caption")
    wait(lambda: page.field() == ["000", 0, 3], f"the field at start, all selected: {page.field()}")
    check(page.focused() == "MaskEdit1", f"the focus at start is on {page.focused()!r}")
    check(not page.shown("Label1") and not page.shown("BitBtn2"), "the number or the restart button shows at start")
    check(not page.shown("TForm2"), "the About form shows at start")
    check(page.text("BitBtn1").strip() == "OK" and page.text("BitBtn3").strip() == "Выход", "the buttons' captions")
    client = page.js("const r = document.querySelector('#TForm1 .client').getBoundingClientRect();"
                     "return [r.width, r.height, getComputedStyle(document.querySelector('#TForm1 .client'))"
                     ".backgroundColor]")
    check(client == [352, 228, "rgb(205, 206, 254)"], f"the main form's client area: {client}")

    # On a button, Shift+F10 and the menu key open the author menu under it;
    # Esc closes it and gives the focus back, and no number is drawn (the
    # search below finds the one drawn at start).
    page.keys(Keys.TAB)
    wait(lambda: page.focused() == "BitBtn1", "Tab to the guess button")
    for name, press in (("Shift+F10", lambda: page.chord(Keys.SHIFT, Keys.F10)), ("the menu key", lambda: menu_key(page))):
        press()
        wait(page.shown_menu, f"{name} on a button opens the author menu")
        item = page.js("return document.querySelector('.menu button').textContent")
        check(item == "Автор программы", f"{name}: the menu's item is {item!r}")
        below = page.js("const m = document.querySelector('.menu').getBoundingClientRect(),"
                        " b = BitBtn1.getBoundingClientRect(); return Math.abs(m.top - b.bottom) <= 2"
                        " && Math.abs(m.left - b.left) <= 2")
        check(below, f"{name}: the menu is not under the button")
        page.keys(Keys.ESCAPE)
        wait(lambda: not page.shown_menu() and page.focused() == "BitBtn1", f"{name}: Esc closes the menu")
    page.chord(Keys.SHIFT, Keys.TAB)
    wait(lambda: page.focused() == "MaskEdit1", "Shift+Tab back to the field")
    page.chord(Keys.CONTROL, "a")

    # The number drawn at start comes from the clock (the search below finds
    # it); the hidden label keeps no text in the page.
    secret = first_number(since_midnight(T0))
    check(page.text("Label1") == "", f"the hidden label holds {page.text('Label1')!r} in the page")

    # An empty field: the error box, after the counter went up.
    page.forget_tones()
    page.keys(Keys.DELETE, Keys.ENTER)
    error_box(page, "'' is not a valid integer value.")
    check(page.text("Label4") == "1", f"the counter after an empty field is {page.text('Label4')!r}")
    # Presses on the box and Tab leave the focus on its button: Enter closes it.
    page.press_at(page.js("return document.querySelector('dialog p')"), None)
    page.press_at(page.js("return document.querySelector('dialog .caption')"), None)
    page.keys(Keys.TAB)
    error_box(page, "'' is not a valid integer value.")
    page.keys(Keys.ENTER)
    wait(lambda: not page.js("return !!document.querySelector('dialog')"), "Enter closes the error box")
    wait(lambda: page.focused() == "MaskEdit1", "the focus back in the field after the error box")

    # "1", a blank, "2".
    page.chord(Keys.CONTROL, "a")
    page.keys("1", Keys.RIGHT, "2")
    check(page.field()[0] == "1 2", f"the field is {page.field()[0]!r}, not '1 2'")
    page.keys(Keys.ENTER)
    error_box(page, "'1 2' is not a valid integer value.")
    check(page.text("Label4") == "2", "the counter after the second error")
    page.keys(Keys.ENTER)
    wait(lambda: page.focused() == "MaskEdit1", "the focus back in the field after the second box")
    check(page.message() == PROMPT, "an error changed the message line")

    # A refused key: a letter with the cursor on one position.
    page.keys(Keys.HOME)
    before = page.field()
    page.forget_tones()
    page.keys("a")
    refused = wait(page.tones, "a sound for a refused key")
    check(page.field() == before, f"a refused letter changed the field: {before} -> {page.field()}")

    # The binary search, on what the message line says.
    sounds = {}
    low, high, attempts = 0, 999, 2
    while True:
        guess = (low + high) // 2
        page.forget_tones()
        page.guess(guess)
        attempts += 1
        wait(lambda: page.text("Label4") == str(attempts), f"the counter shows {attempts}")
        said = page.message()
        sounds.setdefault(said, wait(page.tones, f"a sound after the guess {guess}"))
        check(page.tones() == sounds[said], f"another sound for {said!r}: {page.tones()} vs {sounds[said]}")
        wait(lambda: page.focused() == "MaskEdit1", "the focus in the field after a guess")
        if said == HIT:
            break
        check(said in (LOWER, HIGHER), f"the message line says {said!r}")
        if said == LOWER:
            low = guess + 1
        else:
            high = guess - 1
        check(low <= high, "the search ran out of numbers")
    check(guess == secret, f"the hit is {guess}, the clock gave {secret}")
    for said, kind in ((LOWER, "lower"), (HIGHER, "higher")):
        check(said in sounds, f"the search never heard the {kind} message")
    # Each message its own sound: a low buzz for a refused key, a rising pair
    # for a number lower than the hidden one (go up), a falling pair for a
    # higher one, a rising chord for the hit.
    expected = {"a refused key": (refused, [("square", 180)]),
                "lower": (sounds[LOWER], [("triangle", 440), ("triangle", 660)]),
                "higher": (sounds[HIGHER], [("triangle", 660), ("triangle", 440)]),
                "the hit": (sounds[HIT], [("sine", 523.25), ("sine", 659.25), ("sine", 783.99), ("sine", 1046.5)])}
    for said, (heard, notes) in expected.items():
        played = [(tone.split()[0], round(float(tone.split()[1]), 2)) for tone in heard]
        check(played == notes, f"the sound for {said}: {played}, not {notes}")

    # The hit: the number in green, the restart button over the guess button.
    check(page.shown("Label1") and page.text("Label1") == str(secret), "the number shows after the hit")
    colour = page.js("return getComputedStyle(document.getElementById('Label1')).color")
    check(colour == "rgb(0, 128, 0)", f"the number's colour is {colour}")
    check(page.shown("BitBtn2") and page.text("BitBtn2").strip() == "Заново", "the restart button after the hit")
    same_place = page.js("const a = BitBtn1.getBoundingClientRect(), b = BitBtn2.getBoundingClientRect();"
                         "return a.left === b.left && a.top === b.top && a.width === b.width;")
    check(same_place, "the restart button does not lie over the guess button")
    at_middle = page.js("const b = BitBtn2.getBoundingClientRect();"
                        "return document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2).closest('button').id")
    check(at_middle == "BitBtn2", f"a click at the buttons' place reaches {at_middle}")

    # Enter after the hit evaluates again.
    page.keys(Keys.ENTER)
    attempts += 1
    wait(lambda: page.text("Label4") == str(attempts), "Enter after the hit counts again")
    check(page.message() == HIT, "Enter after the hit: the hit message again")
    # Tab still reaches the guess button under the restart button; Space
    # presses it; Tab goes on to the restart button, and round to the field.
    page.keys(Keys.TAB)
    check(page.focused() == "BitBtn1", f"Tab from the field went to {page.focused()!r}")
    page.keys(Keys.SPACE)
    attempts += 1
    wait(lambda: page.text("Label4") == str(attempts), "Space on the guess button counts again")
    wait(lambda: page.focused() == "MaskEdit1", "the focus back in the field after the guess")
    order = []
    for _ in range(4):
        page.keys(Keys.TAB)
        order.append(page.focused())
    check(order == ["BitBtn1", "BitBtn2", "BitBtn3", "MaskEdit1"], f"the Tab order after a hit is {order}")

    # The author menu: not in the field (a right-click there is the browser's
    # own edit menu), anywhere else on the form.
    page.click("MaskEdit1", "right")
    check(not page.shown_menu(), "a right-click in the field opened the author menu")
    page.keys(Keys.ESCAPE)
    client_element = page.js("return document.querySelector('#TForm1 .client')")
    page.press_at(client_element, (20, 200), "right")
    wait(page.shown_menu, "a right-click on the main form opens the author menu")
    item = page.js("return document.querySelector('.menu button').textContent")
    check(item == "Автор программы", f"the author menu's item is {item!r}")

    # The About form, opened after the hit: a number is drawn when the main
    # form becomes active again from it, and shows at once in green.
    t1 = T0 + 60_000 + 123
    page.set_clock(t1)
    page.click_menu_item()
    wait(lambda: page.shown("TForm2"), "the menu item opens the About form")
    check(page.text("Label1") == str(secret), "opening the About form drew a number")
    about = {name: page.text("TForm2." + name) for name in
             ("Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7")}
    expected = {"Label1": "Автор  : Бортомир", "Label2": " Bortomir@Nordelsk.example",
                "Label3": " Http://www.Bortomir.example/ ", "Label4": "г.Нордельск", "Label5": "2003 г.",
                "Label6": "E-mail :", "Label7": "Home Page :"}
    check(about == expected, f"the About form says {about}")
    caption = page.js("return document.querySelector('#TForm2 .title').textContent")
    check(caption == "Автор программы ", f"the About form's caption is {caption!r}")
    links = page.js("return ['TForm2.Label2', 'TForm2.Label3'].map(id => document.getElementById(id))"
                    ".map(e => [e.tagName, e.getAttribute('href')])")
    check(links == [["A", "mailto:bortomir@nordelsk.example"], ["A", "http://www.bortomir.example/"]],
          f"the About form's links are {links}")
    portrait = lambda: page.js("const p = document.getElementById('TForm2.Image1');"  # noqa: E731
                               "return [p.complete, p.naturalWidth, p.naturalHeight]")
    wait(lambda: portrait() == [True, 100, 129], "the portrait, 100 by 129 pixels, loaded")
    if os.environ.get("SCREENSHOTS"):
        page.driver.save_screenshot(os.path.join(os.environ["SCREENSHOTS"], "web-desktop.png"))

    # Presses on its controls leave it open; any other key than Esc too.
    about_client = page.js("return document.querySelector('#TForm2 .client')")
    for control in ("TForm2.Label1", "TForm2.Label5", "TForm2.Image1", "TForm2.Label7"):
        page.click(control)
        check(page.shown("TForm2"), f"a press on {control} closed the About form")
    page.keys(Keys.ENTER, "x")
    check(page.shown("TForm2"), "a key other than Esc closed the About form")
    # Tab goes round its links and stays in it.
    visited = []
    for _ in range(4):
        page.keys(Keys.TAB)
        visited.append(page.focused())
    check(visited == ["TForm2.Label2", "TForm2.Label3", "", "TForm2.Label2"],
          f"Tab in the About form went to {visited}")
    page.chord(Keys.SHIFT, Keys.TAB)
    check(page.js("return document.getElementById('TForm2').contains(document.activeElement)"),
          "Shift+Tab left the About form")
    check(page.text("Label1") == str(secret), "something in the About form drew a number")

    # A click on a link opens its address as a click on a link would (here
    # only recorded; tests/web/links.py has the rest).
    page.js("window.followed = []; document.addEventListener('click', e => { const a = e.target.closest('a');"
            " if (a && !a.closest('.window')) { window.followed.push([a.href, a.target]); e.preventDefault(); } },"
            " true);")
    page.click("TForm2.Label3")
    page.click("TForm2.Label2")
    followed = page.js("return window.followed")
    check(followed == [["http://www.bortomir.example/", "_blank"], ["mailto:bortomir@nordelsk.example", ""]],
          f"the links' clicks followed {followed}")
    check(page.shown("TForm2"), "a click on a link closed the About form")

    # A right-click on its ground closes it; the main form is active again and
    # the new number shows at once.
    page.press_at(about_client, (300, 190), "right")
    wait(lambda: not page.shown("TForm2"), "a right-click on the About form's ground closes it")
    second = first_number(since_midnight(t1))
    wait(lambda: page.text("Label1") == str(second), f"the number drawn on coming back is {second}")
    check(page.shown("Label1") and page.message() == HIT and page.shown("BitBtn2"),
          "after the About form the hit state stays")
    check(page.text("Label4") == str(attempts), "the About form reset the counter")
    wait(lambda: page.focused() == "MaskEdit1", "the focus back in the field")

    # The tab or window of the browser losing the focus and getting it back
    # is no activation of the main form.
    t2 = t1 + 60_000 + 456
    page.set_clock(t2)
    game_tab = page.driver.current_window_handle
    page.driver.switch_to.new_window("tab")
    page.driver.get("about:blank")
    page.driver.close()
    page.driver.switch_to.window(game_tab)
    wait(lambda: page.js("return document.hasFocus()"), "the game's tab has the focus again")
    page.driver.switch_to.new_window("window")
    page.driver.close()
    page.driver.switch_to.window(game_tab)
    wait(lambda: page.js("return document.hasFocus()"), "the game's window has the focus again")
    check(page.text("Label1") == str(second), "the browser's tab or window coming back drew a number")

    # Opened again, the About form is closed by Esc, and by a click on the
    # main form, which leaves it open; each time a number is drawn.
    page.press_at(client_element, (20, 200), "right")
    wait(page.shown_menu, "the author menu again")
    page.click_menu_item()
    wait(lambda: page.shown("TForm2"), "the About form again")
    page.press_at(client_element, (20, 200))
    third = first_number(since_midnight(t2))
    wait(lambda: page.text("Label1") == str(third), "a click on the main form activates it and draws")
    check(page.shown("TForm2"), "a click on the main form closed the About form")
    t3 = t2 + 1_000
    page.set_clock(t3)
    page.press_at(about_client, (300, 10))
    wait(lambda: not page.shown("TForm2"), "a press on its ground closes it")
    fourth = first_number(since_midnight(t3))
    wait(lambda: page.text("Label1") == str(fourth), "closing the About form draws")
    page.press_at(client_element, (20, 200), "right")
    wait(page.shown_menu, "the author menu once more")
    page.click_menu_item()
    wait(lambda: page.shown("TForm2"), "the About form once more")
    t4 = t3 + 1_000
    page.set_clock(t4)
    page.keys(Keys.ESCAPE)
    wait(lambda: not page.shown("TForm2"), "Esc closes the About form")
    wait(lambda: page.text("Label1") == str(first_number(since_midnight(t4))), "Esc's return draws")

    # Restart: the next number of the sequence, without reseeding.
    page.click("BitBtn2")
    wait(lambda: page.text("Label4") == "0", "restart sets the counter to 0")
    check(page.message() == PROMPT, "restart: the prompt")
    wait(lambda: page.field() == ["000", 0, 3], f"restart: the field is '000', all selected: {page.field()}")
    check(not page.shown("Label1") and not page.shown("BitBtn2"), "restart hides the number and its button")
    check(page.focused() == "MaskEdit1", f"the focus after restart is on {page.focused()!r}")
    # It is the next number of the sequence begun at the last draw.
    restarted = first_number(since_midnight(t4), draws=2)
    page.guess(restarted)
    wait(lambda: page.text("Label4") == "1", "the guess after restart is counted")
    check(page.message() == HIT and page.text("Label1") == str(restarted),
          f"the number after restart is not {restarted}: {page.message()!r}")

    # «Выход» ends the game: its forms leave the page.
    page.click("BitBtn3")
    wait(lambda: not page.js("return !!document.getElementById('TForm1')"), "«Выход» removes the forms")
    check(not page.js("return !!document.getElementById('TForm2')"), "the About form stayed on the page")
    ended = page.js("return document.querySelector('.ended').textContent")
    check(ended == "Игра окончена. Новая игра", f"the page says {ended!r} after the end")

    # A reload is a new game; its close box ends it too.
    page.open(page.driver.current_url)
    check(page.text("Label4") == "0" and page.message() == PROMPT, "the reload starts a new game")
    page.js("document.querySelector('#TForm1 .close').id = 'main-close'")
    page.click("main-close")
    wait(lambda: not page.js("return !!document.getElementById('TForm1')"), "the close box ends the game")


def error_box(page, text):
    box = wait(lambda: page.js("const d = document.querySelector('dialog[open]');"
                               "return d && [d.querySelector('.title').textContent, d.querySelector('p').textContent,"
                               " document.activeElement.closest('dialog') === d]"), "the error box")
    check(box == ["Угадай число", text, True], f"the error box: {box}, not {text!r}")

run(main)
