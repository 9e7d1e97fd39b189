#!/usr/bin/env python3
"""Runs every row of the behaviours table (tests/behaviours/behaviours.txt) on
the Windows program under Wine, on a real X display of its own (Xvfb with the
openbox window manager), each row from a freshly started program, and
reports each row on its own.

The program is behaviours_host.exe: the program itself, whose clock reads
the time of day from a file this driver writes and whose alert sounds are
logged as well as played. All input is real: xdotool key presses, typing and
clicks. What a player sees is read with probe.exe (texts, visibility, focus,
the active window, menus, the error box), what a player hears from the
host's sound log, and the addresses the program hands to the desktop from
the recorders that the prefix's browser and mailer are.

Steps:
  type, key       xdotool type and xdotool key
  click, dclick   the middle of the control, from the probe's bounds; a
                  form's bare ground at a fixed point of its client area; the
                  error box's OK button
  drag            the left button pressed inside the field's left edge,
                  moved to inside its right edge and released
  choose          a click on the menu's item, whose place the screen shows
                  (the bands of rows that hold the items' texts)
  close           a click on the close box, at the frame's top right, found
                  from the X window's geometry and the window manager's frame
  clock           the clock file rewritten
  away            a small window of another program (probe.exe away) that
                  takes the focus, ended with the row
  back            a click on the main window's caption bar
Before each step the program has settled: two readings in a row are the same
(a player acts on what the screen shows, not on what is still to come), and
a step on a window waits until that window shows.

A menu is the author menu when the screen shows it with one item, the edit
menu with six (Wine lets no other program read a menu's items).

After each block of steps, the checks are read until all hold (and hold once
more on the next reading) or a deadline passes; a check that says nothing
happened (box:none, menu:none, about:hidden, ended:no, sounds:-, opened:-)
only counts once the others hold. The deadlines scale with the pace of this
machine, measured as play.sh measures it (SLOWDOWN).

Usage: behaviours.py WINDOWS_BUILD_DIR
ROWS=name,name or ROWS=prefix. runs those rows alone. Without the Windows
build it skips (exit code 77), unless REQUIRE_WINDOWS_BUILD=1 makes that a
failure."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "behaviours"))
import table  # noqa: E402

MAIN_TITLE = "Угадай число от 0 до 1000"
START_TIME = "12:00:00.000"

# What the probe calls the forms and controls, by the table's names.
FORM_KEY = {"TForm1": "main", "TForm2": "about"}
# The controls' ids as the program numbers them (the probe reports the
# focused control by its id).
CONTROL_IDS = {
    ("TForm1", 101): "Label4", ("TForm1", 102): "Label3", ("TForm1", 103): "Label2", ("TForm1", 104): "Label1",
    ("TForm1", 105): "MaskEdit1", ("TForm1", 106): "BitBtn1", ("TForm1", 107): "BitBtn2", ("TForm1", 108): "BitBtn3",
    ("TForm2", 201): "TForm2.Label1", ("TForm2", 202): "TForm2.Label2", ("TForm2", 203): "TForm2.Label3",
    ("TForm2", 204): "TForm2.Label4", ("TForm2", 205): "TForm2.Label5", ("TForm2", 206): "TForm2.Label6",
    ("TForm2", 207): "TForm2.Label7", ("TForm2", 208): "TForm2.Image1",
}
CONTROL_OF = {name: key for key, name in CONTROL_IDS.items()}
# A form's bare ground: a point of its client area that no control covers.
GROUND = {"TForm1": (20, 200), "TForm2": (370, 190)}
# Controls painted on the form, with no window the probe could place: a
# point of each to click. The About form's frame around the portrait
# (6,30, 105x134) at its left line, beside the portrait; the main form's box
# around the counter (232,96, 89x81) inside its lower left corner, where no
# label lies.
PAINTED = {"TForm2.Bevel1": ("TForm2", 7, 97), "Bevel1": ("TForm1", 236, 170)}
PAINTED_NAMES = ("Bevel1", "TForm2.Bevel1")
KEYS = {"Enter": "Return", "Esc": "Escape", "Bksp": "BackSpace", "Del": "Delete", "Space": "space", "Ins": "Insert"}
MODIFIERS = {"S": "shift", "C": "ctrl", "A": "alt"}
BUTTONS = {"left": 1, "middle": 2, "right": 3}
# The menus' items, top to bottom: the author menu's one, the field's edit
# menu's six (with two separators, which are no items).
MENUS = {"author": ("N1",), "edit": ("Undo", "Cut", "Copy", "Paste", "Delete", "SelectAll")}


class RowFailure(Exception):
    pass


class Setup(Exception):
    pass


class Driver:
    def __init__(self, build):
        self.build = build
        self.work = tempfile.mkdtemp(prefix="win32-behaviours-")
        self.slowdown = float(os.environ.get("SLOWDOWN", "1") or 1)
        self.wm = None
        self.host = None
        self.host_log = None
        self.others = []  # processes a row started besides the host (away)
        self.prefix = os.path.join(self.work, "prefix")
        self.env = dict(os.environ)
        self.env.update(WINEPREFIX=self.prefix, WINEARCH="win64", WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", LOCPATH=os.path.join(self.work, "locales"),
                        LC_ALL="ru_RU.UTF-8")
        self.probe_exe = os.path.join(build, "win32", "tests", "probe.exe")
        self.opened_log = os.path.join(self.work, "opened")
        self.clock_file = os.path.join(self.work, "clock")

    # --- the machine: display, window manager, prefix

    def deadline(self, seconds):
        return seconds * self.slowdown

    def run(self, command, timeout, **kwargs):
        return subprocess.run(command, env=self.env, timeout=timeout, **kwargs)

    def set_up(self):
        os.makedirs(self.env["LOCPATH"])
        # Wine takes the Windows locale and display language from the C
        # library's locale, made here from Debian's locale sources.
        made = subprocess.run(["localedef", "-i", "ru_RU", "-f", "UTF-8",
                               os.path.join(self.env["LOCPATH"], "ru_RU.UTF-8")],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if made.returncode != 0 and not os.path.isdir(os.path.join(self.env["LOCPATH"], "ru_RU.UTF-8")):
            raise Setup("could not make the locale ru_RU.UTF-8")
        # The prefix's server stays up until the end: by default it exits a
        # few seconds after its last program, and a program started just
        # then fails to start.
        os.makedirs(self.prefix)
        self.run(["wineserver", "-p"], 60, check=True)
        if self.run(["wineboot", "-i"], 900, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode:
            raise Setup("wineboot failed")
        # Every deadline scales with how fast this machine starts a program
        # in the new prefix now (about a second when idle).
        started = time.monotonic()
        self.run(["wine", self.probe_exe], 300, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        pace = time.monotonic() - started
        self.slowdown *= max(1.0, pace / 1.5)
        print(f"a first program in the prefix took {int(pace * 1000)} ms: deadlines times {self.slowdown:.2f}",
              flush=True)
        # The prefix's browser and mailer: recorders of the addresses.
        bin_dir = os.path.join(self.work, "bin")
        os.makedirs(bin_dir)
        for tool in ("browser", "mailer"):
            path = os.path.join(bin_dir, tool)
            with open(path, "w") as script:
                script.write(f'#!/bin/sh\necho "{tool} $*" >> "{self.opened_log}"\n')
            os.chmod(path, 0o755)
        self.setting("Browsers", os.path.join(bin_dir, "browser"))
        self.setting("Mailers", os.path.join(bin_dir, "mailer"))
        # MS Sans Serif and Marlett in the system's Fonts folder, as Windows has them.
        fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
        for name in os.listdir("/usr/share/wine/fonts"):
            shutil.copy(os.path.join("/usr/share/wine/fonts", name), fonts)
        # The program in a folder of its own with the fonts it brings, as
        # installed.
        program = os.path.join(self.work, "program")
        os.makedirs(program)
        shutil.copy(os.path.join(self.build, "win32", "tests", "behaviours_host.exe"), program)
        for name in os.listdir(os.path.join(self.build, "win32")):
            if name.endswith((".fon", ".ttf")):
                shutil.copy(os.path.join(self.build, "win32", name), program)
        self.host_exe = os.path.join(program, "behaviours_host.exe")
        # Alt+F4 reaches the program, as on Windows: openbox's own binding
        # for it is left out of its configuration.
        with open("/etc/xdg/openbox/rc.xml", encoding="utf-8") as rc:
            lines, skipping = [], False
            for line in rc:
                if '<keybind key="A-F4">' in line:
                    skipping = True
                if not skipping:
                    lines.append(line)
                if skipping and "</keybind>" in line:
                    skipping = False
        config = "".join(lines)
        if "A-F4" in config:
            raise Setup("openbox's configuration still binds Alt+F4")
        with open(os.path.join(self.work, "openbox.xml"), "w", encoding="utf-8") as out:
            out.write(config)
        self.wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file", os.path.join(self.work, "openbox.xml")],
                                   env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def wm_ready():
            if self.wm.poll() is not None:
                raise Setup("the window manager ended")
            root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                  capture_output=True, text=True)
            return "window id" in root.stdout
        if not self.until(60, wm_ready):
            raise Setup("the window manager did not start")

    def setting(self, name, program):
        # Like any start of Wine on a busy machine, reg's may fail before it
        # runs: three failures in a row fail.
        for attempt in (1, 2, 3):
            done = self.run(["wine", "reg", "add", r"HKCU\Software\Wine\WineBrowser", "/v", name, "/d", program, "/f"],
                            300, capture_output=True)
            if done.returncode == 0:
                return
            said = done.stdout.decode("cp866", "replace").replace("\r", "").strip().splitlines()[-3:]
            print(f"the {name} setting (try {attempt}): reg exited with {done.returncode}: {' '.join(said)}",
                  file=sys.stderr, flush=True)
        raise Setup(f"the {name} setting failed three times")

    def clean_up(self):
        self.end_row_processes()
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.wm and self.wm.poll() is None:
            self.wm.terminate()
            self.wm.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def until(self, seconds, condition):
        """Runs the condition until it is true; False once the deadline passed."""
        end = time.monotonic() + self.deadline(seconds)
        while True:
            if condition():
                return True
            if time.monotonic() > end:
                return False
            time.sleep(0.05)

    # --- reading what the program shows

    def probe(self):
        """The probe's reading: name -> value."""
        for _ in (1, 2, 3):
            try:
                done = self.run(["wine", self.probe_exe], self.deadline(60), capture_output=True)
            except subprocess.TimeoutExpired:
                continue
            if done.returncode == 0:
                state = {}
                for line in done.stdout.decode("utf-8", "replace").replace("\r", "").splitlines():
                    name, _, value = line.partition("=")
                    state[name] = value
                return state
        raise RowFailure("the probe failed three times")

    def settled(self):
        """Reads until two readings in a row are the same; that one."""
        previous = self.probe()
        end = time.monotonic() + self.deadline(30)
        while True:
            now = self.probe()
            if now == previous:
                return now
            if time.monotonic() > end:
                raise RowFailure("the program did not settle: its windows kept changing")
            previous = now

    def wait_for(self, what, condition):
        """Reads until the condition holds; then the settled reading."""
        if not self.until(30, lambda: condition(dict(self.probe()))):
            raise RowFailure(f"{what} did not happen")
        return self.settled()

    # --- the program

    def start_host(self, row_number):
        self.sound_log = os.path.join(self.work, f"sounds-{row_number}")
        self.write_clock(START_TIME)
        for attempt in (1, 2, 3):
            self.host_log = open(os.path.join(self.work, f"host-{row_number}.log"), "wb")
            self.host = subprocess.Popen(["wine", self.host_exe, windows_path(self.clock_file),
                                          windows_path(self.sound_log)],
                                         env=self.env, stdout=self.host_log, stderr=subprocess.STDOUT)
            window = []

            def shown():
                found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.host.pid),
                                        "--name", f"^{MAIN_TITLE}$"], env=self.env, capture_output=True, text=True)
                window[:] = found.stdout.split()
                return bool(window) or self.host.poll() is not None
            if not self.until(120, shown):
                raise RowFailure("the main window did not appear")
            if window:
                break
            self.host_log.close()
            with open(self.host_log.name, "rb") as log:
                said = log.read().decode("utf-8", "replace").replace("\r", "").strip().splitlines()[-5:]
            print(f"the program ended before its main window showed (start {attempt}, exit code "
                  f"{self.host.returncode}): {' '.join(said)}", file=sys.stderr, flush=True)
            self.host = None
        else:
            raise RowFailure("the program ended before its main window showed, three times")
        self.wait_for("the main window's activation", lambda s: s.get("main.active") == "1")
        subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], env=self.env, timeout=self.deadline(60),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.sounds_read = 0
        self.opened_read = os.path.getsize(self.opened_log) if os.path.exists(self.opened_log) else 0

    def write_clock(self, time_of_day):
        # Replaced at once, so that the program never reads half a line.
        with open(self.clock_file + ".new", "w") as clock:
            clock.write(time_of_day + "\n")
        os.replace(self.clock_file + ".new", self.clock_file)

    def end_row_processes(self):
        for process in [self.host] + self.others:
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=self.deadline(30))
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.host:
            pid = str(self.host.pid)

            def gone():
                found = subprocess.run(["xdotool", "search", "--pid", pid], env=self.env, capture_output=True)
                return found.returncode != 0 or not found.stdout.strip()
            if not self.until(60, gone):
                print(f"the program's windows stayed after it ended (pid {pid})", file=sys.stderr, flush=True)
        if self.host_log:
            self.host_log.close()
        self.host, self.host_log, self.others = None, None, []

    # --- steps

    def xdotool(self, *arguments):
        done = subprocess.run(["xdotool", *arguments], env=self.env, timeout=self.deadline(60),
                              capture_output=True, text=True)
        if done.returncode:
            raise RowFailure(f"xdotool {' '.join(arguments)} failed: {done.stderr.strip()}")
        return done.stdout

    def click_at(self, x, y, button="left", held=()):
        if button not in BUTTONS:
            raise RowFailure(f"no button {button}")
        keys = "+".join(MODIFIERS[m] for m in held)
        self.xdotool("mousemove", str(x), str(y), *(("keydown", keys) if keys else ()), "click", str(BUTTONS[button]),
                     *(("keyup", keys) if keys else ()))

    def field_ends(self):
        """The field's left and right ends inside its frame, and its middle line, on the screen."""
        state = self.form_shown("TForm1")
        bx, by, bw, bh = (int(v) for v in state["MaskEdit1.bounds"].split(","))
        origin_x, origin_y = (int(v) for v in state["main.origin"].split())
        return origin_x + bx + 3, origin_x + bx + bw - 4, origin_y + by + bh // 2

    def form_shown(self, form):
        key = FORM_KEY[form]
        return self.wait_for(f"the {form} window's showing", lambda s: s.get(f"{key}.visible") == "1")

    def frame(self, form, state):
        """The form's frame on the screen: left, top, right, its border and caption heights."""
        key = FORM_KEY[form]
        titles = {"TForm1": MAIN_TITLE, "TForm2": state.get("about.title", "")}
        found = self.xdotool("search", "--all", "--onlyvisible", "--pid", str(self.host.pid),
                             "--name", f"^{titles[form]}$").split()
        if not found:
            raise RowFailure(f"no X window for {form}")
        # The X window's own place on the screen (xdotool's getwindowgeometry
        # adds the window manager's frame to it).
        geometry = subprocess.run(["xwininfo", "-id", found[0]], env=self.env, capture_output=True, text=True).stdout
        values = {}
        for line in geometry.splitlines():
            name, _, value = line.strip().partition(":")
            values[name] = value.strip()
        x, y = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
        width = int(values["Width"])
        extents = subprocess.run(["xprop", "-id", found[0], "_NET_FRAME_EXTENTS"], env=self.env,
                                 capture_output=True, text=True).stdout
        left = right = top = 0
        if "=" in extents:
            left, right, top, _ = (int(v) for v in extents.partition("=")[2].split(","))
        # The frame is the window manager's around the X window, or (a tool
        # window, which Wine draws itself) the X window: the client area lies
        # inside it by the border and, above, the caption.
        frame_left, frame_top, frame_right = x - left, y - top, x + width + right
        origin_x, origin_y = (int(v) for v in state[f"{key}.origin"].split())
        border = origin_x - frame_left
        caption = origin_y - frame_top - border
        if border < 0 or caption <= 0:
            raise RowFailure(f"{form}'s frame: no caption above its client area ({frame_left},{frame_top} "
                             f"and {origin_x},{origin_y})")
        return frame_left, frame_top, frame_right, border, caption

    def place(self, target):
        """Where on the screen a click on the target goes, once its window shows."""
        if target == "box.OK":
            state = self.wait_for("the error box's showing", lambda s: s.get("box.visible") == "1" and "box.ok" in s)
            x, y, w, h = (int(v) for v in state["box.ok"].split(","))
            return x + w // 2, y + h // 2
        if target in GROUND or target in PAINTED:
            form, x, y = (target, *GROUND[target]) if target in GROUND else PAINTED[target]
        else:
            form, _, control = target.rpartition(".")
            form = form or "TForm1"
            if form not in FORM_KEY:
                raise RowFailure(f"no form {form}")
            x = y = None
        state = self.form_shown(form)
        if x is None:
            name = control if form == "TForm1" else f"About.{control}"
            bounds = state.get(f"{name}.bounds")
            if not bounds:
                raise RowFailure(f"no place for {target}")
            bx, by, bw, bh = (int(v) for v in bounds.split(","))
            x, y = bx + bw // 2, by + bh // 2
        origin_x, origin_y = (int(v) for v in state[f"{FORM_KEY[form]}.origin"].split())
        return origin_x + x, origin_y + y

    def menu_items(self, state):
        """The shown menu's items, as the screen shows them: (top, bottom) of
        each, in pixels from the menu's top. An item is a band of rows that
        hold its text: rows where a few pixels differ from the row's own
        colour (a separator's line, the border and the ground between are
        rows of one colour, the highlighted item's ground too)."""
        if state.get("menu.visible") != "1":
            return []
        if "@menu.items" in state:
            return state["@menu.items"]
        x, y = (int(v) for v in state["menu.screen"].split())
        width, height = int(state["menu.width"]), int(state["menu.height"])
        shot = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                               "-depth", "8", "ppm:-"], env=self.env, capture_output=True,
                              timeout=self.deadline(60)).stdout
        pixels, shot_width, shot_height = ppm_pixels(shot)
        bands = []
        for row in range(shot_height):
            line = [pixels[(row * shot_width + column) * 3:(row * shot_width + column) * 3 + 3]
                    for column in range(4, shot_width - 4)]
            if not line:
                continue
            ground = max(set(line), key=line.count)
            if sum(1 for pixel in line if pixel != ground) < 2:
                continue
            # A greyed item's text is drawn twice, a pixel apart: one band.
            if bands and row - bands[-1][1] <= 2:
                bands[-1][1] = row + 1
            else:
                bands.append([row, row + 1])
        state["@menu.items"] = [tuple(band) for band in bands]
        return state["@menu.items"]

    def step(self, kind, argument):
        if kind == "type":
            self.settled()
            self.xdotool("type", "--delay", "60", "--", argument.replace("_", " "))
        elif kind == "key":
            *held, name = argument.split("-")
            if any(modifier not in MODIFIERS for modifier in held):
                raise RowFailure(f"no key {argument}")
            self.settled()
            self.xdotool("key", "--delay", "60", "--", "+".join([MODIFIERS[m] for m in held] + [KEYS.get(name, name)]))
        elif kind == "click":
            target, _, button = argument.partition(":")
            try:
                held, target = table.held(target)
            except table.TableError as error:
                raise RowFailure(f"click:{argument}: {error}")
            if target in ("MaskEdit1@left", "MaskEdit1@right"):
                left, right, y = self.field_ends()
                at = (left if target.endswith("left") else right, y)
            else:
                at = self.place(target)
            self.settled()
            self.click_at(*at, button or "left", held)
        elif kind == "dclick":
            x, y = self.place(argument)
            self.xdotool("mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")
        elif kind == "drag":
            if argument != "MaskEdit1":
                raise RowFailure(f"no drag across {argument}")
            # Inside its frame: from before the first position to after the last.
            left, right, y = self.field_ends()
            self.xdotool("mousemove", str(left), str(y), "mousedown", "1",
                         "mousemove", str((left + right) // 2), str(y), "mousemove", str(right), str(y), "mouseup", "1")
        elif kind == "choose":
            menu = next((name for name, items in MENUS.items() if argument in items), None)
            if not menu:
                raise RowFailure(f"no menu item {argument}")
            count = len(MENUS[menu])
            state = self.wait_for(f"the {menu} menu's showing",
                                  lambda s: s.get("menu.visible") == "1" and len(self.menu_items(s)) == count)
            items = self.menu_items(state)
            if len(items) != count:
                raise RowFailure(f"the menu has {len(items)} items, not the {menu} menu's {count}")
            top, bottom = items[MENUS[menu].index(argument)]
            x, y = (int(v) for v in state["menu.screen"].split())
            self.click_at(x + int(state["menu.width"]) // 2, y + (top + bottom) // 2)
        elif kind == "close":
            state = self.form_shown(argument)
            left, top, right, border, caption = self.frame(argument, state)
            self.click_at(right - border - caption // 2, top + border + caption // 2)
        elif kind == "clock":
            self.settled()
            self.write_clock(argument)
        elif kind == "away":
            self.settled()
            away = subprocess.Popen(["wine", self.probe_exe, "away"], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            self.others.append(away)

            def shown():
                found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(away.pid),
                                        "--name", "^away$"], env=self.env, capture_output=True)
                return found.returncode == 0 and found.stdout.strip()
            if not self.until(120, shown):
                raise RowFailure("the other program's window did not appear")
        elif kind == "return":
            # The other program ends; the window manager activates the game's
            # window it had before.
            for other in self.others:
                if other.poll() is None:
                    other.terminate()
                    other.wait(timeout=self.deadline(60))
            self.others = []
        elif kind == "back":
            state = self.form_shown("TForm1")
            left, top, right, border, caption = self.frame("TForm1", state)
            self.click_at((left + right) // 2, top + border + caption // 2)
        else:
            raise RowFailure(f"no step {kind}")

    # --- checks

    def log_since(self, path, start):
        if not os.path.exists(path):
            return [], start
        with open(path, "rb") as log:
            log.seek(start)
            data = log.read()
        # Only whole lines: one being written is read next time.
        whole = data[:data.rfind(b"\n") + 1]
        return whole.decode("utf-8", "replace").splitlines(), start + len(whole)

    def read_all(self):
        """Everything the checks read: the probe's reading, the logs since their last check, the program's end."""
        ended = self.host.poll() is not None
        state = dict(self.probe())
        sounds, sounds_end = self.log_since(self.sound_log, self.sounds_read)
        opened_lines, opened_end = self.log_since(self.opened_log, self.opened_read)
        state["@sounds"] = ",".join(sounds) or "-"
        state["@sounds.end"] = sounds_end
        state["@opened"] = ",".join(line.partition(" ")[2] for line in opened_lines) or "-"
        state["@opened.raw"] = "; ".join(opened_lines)
        state["@opened.end"] = opened_end
        state["@ended"] = self.host.returncode if ended else None
        state["@handing"] = self.handing_over()
        return state

    def handing_over(self):
        """Whether an address is on its way to the recorders: Wine's launcher
        of the desktop's programs runs in this prefix (the line is written
        before it ends)."""
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    if b"winebrowser" not in cmdline.read().lower():
                        continue
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    if f"WINEPREFIX={self.prefix}".encode() in environ.read().split(b"\0"):
                        return True
            except OSError:
                continue  # ended meanwhile, or another user's
        return False

    def check(self, kind, argument, s):
        """Whether the check holds in the reading, and what it read."""
        def form_value(form, suffix):
            if form not in FORM_KEY:
                raise RowFailure(f"no form {form}")
            return s.get(f"{FORM_KEY[form]}.{suffix}", "<no window>")

        def control_key(control):
            form, _, name = control.rpartition(".")
            if form == "TForm2":
                return f"About.{name}"
            if form not in ("", "TForm1"):
                raise RowFailure(f"no form {form}")
            return name

        if kind == "message":
            read = s.get("Label2.text", "<no window>")
            return read == argument, read
        if kind == "counter":
            read = s.get("Label4.text", "<no window>")
            return read == argument, read
        if kind == "field":
            read = s.get("MaskEdit1.text", "<no window>").replace(" ", "_")
            return read == argument, read
        if kind == "selection":
            read = s.get("MaskEdit1.selection", "<no window>").replace(",", "-")
            if argument == "part":  # anything but the whole field
                return read not in ("0-3", "<no window>"), read
            return read == argument, read
        if kind == "number":
            read = s.get("Label1.text", "") if s.get("Label1.visible") == "1" else "hidden"
            return read == argument, read
        if kind == "restart":
            read = {"1": "shown", "0": "hidden"}.get(s.get("BitBtn2.visible"), "<no window>")
            return read == argument, read
        if kind == "focus":
            form, control = s.get("focus.form", ""), int(s.get("focus.control", "0") or 0)
            read = form if control == 0 and form else CONTROL_IDS.get((form, control), f"{form or 'none'} {control}")
            return read == argument, read
        if kind == "about":
            read = "shown" if s.get("about.visible") == "1" else "hidden"
            return read == argument, read
        if kind == "active":
            front = s.get("foreground", "")
            read = front if s.get("foreground.program") == "1" else "none"
            if read == "none" and front:
                read = f"none ({front})"
                return argument == "none", read
            return read == argument, read
        if kind == "windows":
            shown = [w for w in s.get("windows", "").split(",") if w]
            read = f"{len(shown)} ({', '.join(shown)})"
            return str(len(shown)) == argument, read
        if kind == "sounds":
            return s["@sounds"] == argument, s["@sounds"]
        if kind == "opened":
            if s["@handing"]:
                return False, f"{s['@opened.raw'] or '-'}, and an address on its way"
            return s["@opened"] == argument, s["@opened.raw"] or "-"
        if kind == "box":
            read = s.get("box.text", "") if s.get("box.visible") == "1" else "none"
            return read == argument, read
        if kind == "boxtitle":
            read = s.get("box.title", "") if s.get("box.visible") == "1" else "no box"
            return read == argument, read
        if kind == "menu":
            if s.get("menu.visible") != "1":
                return argument == "none", "none"
            count = len(self.menu_items(s))
            name = next((name for name, items in MENUS.items() if len(items) == count), "a menu")
            return name == argument, f"{name} ({count} items)"
        if kind == "text":
            control, _, text = argument.partition(":")
            read = s.get(f"{control_key(control)}.text", "<no control>")
            return read == text, read
        if kind == "title":
            form, _, text = argument.partition(":")
            read = form_value(form, "title")
            return read == text, read
        if kind == "size":
            target, _, size = argument.partition(":")
            if target in FORM_KEY:
                read = form_value(target, "client")
            else:
                bounds = s.get(f"{control_key(target)}.bounds")
                read = "x".join(bounds.split(",")[2:]) if bounds else "<no control>"
            return read == size, read
        if kind == "place":
            target, _, place = argument.partition(":")
            if target in FORM_KEY:
                window = form_value(target, "window")
                read = ",".join(window.split(",")[:2]) if "," in window else window
                return read == place, read
            if target in PAINTED_NAMES:
                return self.frame_shown(s, target, place)
            bounds = s.get(f"{control_key(target)}.bounds")
            if not bounds:
                return False, "<no control>"
            x, y, w, h = bounds.split(",")
            read = f"{x},{y}" + (f",{w}x{h}" if place.count(",") == 2 else "")
            return read == place, read
        if kind == "font":
            target, _, font = argument.partition(":")
            key = CONTROL_OF.get(target)
            if not key:
                raise RowFailure(f"no control {target} with a font")
            seen = self.fonts(s, *key)
            return font in seen.split("|"), f"drawn as in {seen}" if seen else "drawn in no font of the forms' face"
        if kind == "ended":
            code = s["@ended"]
            read = "no" if code is None else "yes" if code == 0 else f"yes, with exit code {code}"
            return read == argument, read
        raise RowFailure(f"no check {kind}")

    def fonts(self, state, form, control):
        """The fonts whose drawing of the control's caption the screen shows
        (for a hidden label: whose extent is its size), as the probe tells."""
        cache = f"@fonts.{form}.{control}"
        if cache not in state:
            done = self.run(["wine", self.probe_exe, "font", form, str(control)], self.deadline(60),
                            capture_output=True)
            lines = dict(line.partition("=")[::2] for line in
                         done.stdout.decode("utf-8", "replace").replace("\r", "").splitlines())
            failed = f"<the probe failed: {done.returncode}>"
            state[cache] = lines.get("font.seen", "") if done.returncode == 0 else failed
        return state[cache]

    def frame_shown(self, state, target, place):
        """Whether the screen shows a painted frame's lines exactly along the
        rectangle X,Y,WxH of the form's inside: each edge a line of one colour,
        the ground around it another."""
        form = "TForm2" if target.startswith("TForm2.") else "TForm1"
        origin = state.get(f"{FORM_KEY[form]}.origin")
        try:
            x, y, size = place.split(",")
            x, y = int(x), int(y)
            width, height = (int(v) for v in size.split("x"))
        except ValueError:
            raise RowFailure(f"no place {place}") from None
        if not origin or state.get(f"{FORM_KEY[form]}.visible") != "1":
            return False, f"{form} does not show"
        origin_x, origin_y = (int(v) for v in origin.split())
        shot = subprocess.run(["import", "-window", "root", "-crop",
                               f"{width + 2}x{height + 2}+{origin_x + x - 1}+{origin_y + y - 1}", "+repage",
                               "-depth", "8", "ppm:-"], env=self.env, capture_output=True,
                              timeout=self.deadline(60)).stdout
        pixels, shot_width, shot_height = ppm_pixels(shot)
        if (shot_width, shot_height) != (width + 2, height + 2):
            return False, "off the screen"

        def at(column, row):
            start = (row * shot_width + column) * 3
            return pixels[start:start + 3]

        def line(points):
            colours = {at(*point) for point in points}
            return colours.pop() if len(colours) == 1 else None
        inner_x, inner_y = range(2, width), range(2, height)  # without the corners
        edges = {"top": line((c, 1) for c in inner_x), "bottom": line((c, height) for c in inner_x),
                 "left": line((1, r) for r in inner_y), "right": line((width, r) for r in inner_y)}
        ground = line([(c, 0) for c in inner_x] + [(c, height + 1) for c in inner_x]
                      + [(0, r) for r in inner_y] + [(width + 1, r) for r in inner_y])
        wrong = [name for name, colour in edges.items() if colour is None or colour == ground]
        if ground is None:
            wrong.append("no ground of one colour around it")
        return not wrong, "a frame there" if not wrong else f"no frame's lines there ({', '.join(wrong)})"

    @staticmethod
    def negative(kind, argument):
        return (kind, argument) in (("box", "none"), ("menu", "none"), ("about", "hidden"), ("ended", "no"),
                                    ("sounds", "-"), ("opened", "-"))

    def checks(self, checks):
        """Reads until every check holds on two readings in a row; the mismatches otherwise."""
        def mismatches(state):
            results = [(kind, argument, *self.check(kind, argument, state)) for kind, argument in checks]
            positive = [r for r in results if not self.negative(r[0], r[1])]
            if not all(r[2] for r in positive):
                return [r for r in positive if not r[2]]
            return [r for r in results if not r[2]]
        wrong = []
        held_once = False
        end = time.monotonic() + self.deadline(30)
        while True:
            state = self.read_all()
            wrong = mismatches(state)
            if not wrong:
                if held_once:
                    # The sounds and addresses since this check are the next check's.
                    self.sounds_read, self.opened_read = state["@sounds.end"], state["@opened.end"]
                    return []
                held_once = True
                continue
            held_once = False
            if time.monotonic() > end:
                return [f"{kind}:{argument} read «{read}»" for kind, argument, _, read in wrong]
            time.sleep(0.05)

    # --- a row

    def run_row(self, number, row):
        self.start_host(number)
        for index, (steps, checks) in enumerate(row.blocks, 1):
            for kind, argument in steps:
                try:
                    self.step(kind, argument)
                except RowFailure as failure:
                    raise RowFailure(f"step {kind}:{argument} (block {index}): {failure}") from None
            wrong = self.checks(checks)
            if wrong:
                done = " ".join(f"{k}:{a}" if a else k for k, a in steps) or "the start"
                raise RowFailure(f"after «{done}» (block {index}): " + "; ".join(wrong))


def ppm_pixels(data):
    """A binary PPM's pixels (three bytes each, row by row), width and height."""
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while end < len(data) and not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise RowFailure("the screen's picture is no 8-bit PPM")
    return data[at + 1:], int(fields[1]), int(fields[2])


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def main():
    if len(sys.argv) != 2:
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    needed = [os.path.join(build, "win32", "tests", name) for name in ("behaviours_host.exe", "probe.exe")]
    if not all(os.path.isfile(path) for path in needed):
        what = f"no Windows build in {build}: build it with 'cmake --preset windows && cmake --build --preset windows'"
        if os.environ.get("REQUIRE_WINDOWS_BUILD") == "1":
            print(f"FAIL: {what}", file=sys.stderr)
            return 1
        print(f"SKIP: {what}")
        return 77
    if not os.environ.get("INNER_DISPLAY_RUN"):
        own_display = os.path.join(HERE, "..", "own-display.sh")
        env = dict(os.environ, INNER_DISPLAY_RUN="1")
        os.execvpe(own_display, [own_display, "1024x768x24", sys.executable, os.path.abspath(__file__), build], env)
    sys.stdout.reconfigure(encoding="utf-8")
    sys.stderr.reconfigure(encoding="utf-8")
    rows = table.selected(table.read(), "win32")
    report = table.Report("win32")
    driver = Driver(build)

    def ended_by_signal(number, _frame):
        raise SystemExit(128 + number)
    signal.signal(signal.SIGTERM, ended_by_signal)
    signal.signal(signal.SIGINT, ended_by_signal)
    try:
        try:
            driver.set_up()
        except (Setup, subprocess.SubprocessError) as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
            return 1
        started = time.monotonic()
        for number, row in enumerate(rows, 1):
            if not row.applies_to("win32"):
                report.row_skipped(row, row.not_on["win32"])
                continue
            try:
                driver.run_row(number, row)
                report.row_passed(row)
            except Exception as failure:  # whatever went wrong in a row, the next ones run
                if not isinstance(failure, (RowFailure, subprocess.SubprocessError)):
                    failure = f"{type(failure).__name__}: {failure} (in the driver)"
                shot = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"win32-behaviours-{row.name}.png")
                taken = subprocess.run(["import", "-window", "root", shot], env=driver.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
                report.row_failed(row, f"{failure}" + (f" (the screen: {shot})" if taken else ""))
            finally:
                driver.end_row_processes()
        print(f"the rows took {int(time.monotonic() - started)} s", flush=True)
        return report.close()
    finally:
        driver.clean_up()


if __name__ == "__main__":
    sys.exit(main())
