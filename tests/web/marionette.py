"""Firefox driven through Marionette, its own remote protocol, as Selenium
drives the other browsers: Debian has Firefox but no geckodriver, so this
speaks Marionette directly and stands where Selenium's HTTP connection to a
driver would. Selenium's WebDriver, WebElement and ActionChains work on top
of it unchanged; the commands map one to one onto Marionette's, whose
parameters and answers are the W3C WebDriver ones.

Marionette is a TCP connection carrying length-prefixed JSON: a command is
[0, id, name, parameters], its answer [1, id, error, result]."""
import json
import os
import socket
import subprocess
import time

from selenium.webdriver.remote.command import Command

# Selenium's command -> Marionette's.
COMMANDS = {
    Command.NEW_SESSION: "WebDriver:NewSession",
    Command.GET: "WebDriver:Navigate",
    Command.GET_TITLE: "WebDriver:GetTitle",
    Command.GET_CURRENT_URL: "WebDriver:GetCurrentURL",
    Command.REFRESH: "WebDriver:Refresh",
    Command.GO_BACK: "WebDriver:Back",
    Command.GO_FORWARD: "WebDriver:Forward",
    Command.W3C_EXECUTE_SCRIPT: "WebDriver:ExecuteScript",
    Command.W3C_EXECUTE_SCRIPT_ASYNC: "WebDriver:ExecuteAsyncScript",
    Command.FIND_ELEMENT: "WebDriver:FindElement",
    Command.FIND_ELEMENTS: "WebDriver:FindElements",
    Command.CLICK_ELEMENT: "WebDriver:ElementClick",
    Command.GET_ELEMENT_RECT: "WebDriver:GetElementRect",
    Command.W3C_ACTIONS: "WebDriver:PerformActions",
    Command.W3C_CLEAR_ACTIONS: "WebDriver:ReleaseActions",
    Command.SCREENSHOT: "WebDriver:TakeScreenshot",
    Command.W3C_GET_CURRENT_WINDOW_HANDLE: "WebDriver:GetWindowHandle",
    Command.W3C_GET_WINDOW_HANDLES: "WebDriver:GetWindowHandles",
    Command.NEW_WINDOW: "WebDriver:NewWindow",
    Command.SWITCH_TO_WINDOW: "WebDriver:SwitchToWindow",
    Command.SWITCH_TO_FRAME: "WebDriver:SwitchToFrame",
    Command.CLOSE: "WebDriver:CloseWindow",
    Command.SET_WINDOW_RECT: "WebDriver:SetWindowRect",
    Command.GET_WINDOW_RECT: "WebDriver:GetWindowRect",
    Command.SET_TIMEOUTS: "WebDriver:SetTimeouts",
    Command.QUIT: "WebDriver:DeleteSession",
}


class MarionetteExecutor:
    """Starts Firefox with the given profile folder and preferences, and runs
    Selenium's commands in it; `quit` ends Firefox."""

    def __init__(self, profile, preferences, arguments=(), environment=None, deadline=90, output=None):
        with open(os.path.join(profile, "user.js"), "a", encoding="utf-8") as prefs:
            for name, value in {"marionette.port": 0, **preferences}.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        port_file = os.path.join(profile, "MarionetteActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.firefox = subprocess.Popen(
            ["/usr/bin/firefox-esr", "--marionette", "--no-remote", "--profile", profile, *arguments],
            stdout=output or subprocess.DEVNULL, stderr=output or subprocess.DEVNULL, env={**os.environ, **(environment or {})})
        # Marionette writes its port into the profile once it listens.
        end = time.monotonic() + deadline
        port = None
        while port is None:
            if self.firefox.poll() is not None:
                raise RuntimeError(f"Firefox ended at its start with {self.firefox.returncode}")
            if time.monotonic() > end:
                raise RuntimeError(f"Firefox's Marionette did not listen within {deadline} s")
            try:
                with open(port_file, encoding="utf-8") as written:
                    port = int(written.read().strip() or "x")
            except (OSError, ValueError):
                time.sleep(0.05)
        self.connection = socket.create_connection(("127.0.0.1", port), timeout=deadline * 2)
        self.buffer = b""
        self.next_id = 1
        self._receive()  # Marionette's greeting

    def _receive(self):
        while b":" not in self.buffer:
            self._read()
        length, rest = self.buffer.split(b":", 1)
        self.buffer = rest
        while len(self.buffer) < int(length):
            self._read()
        message, self.buffer = self.buffer[:int(length)], self.buffer[int(length):]
        return json.loads(message)

    def _read(self):
        chunk = self.connection.recv(65536)
        if not chunk:
            raise ConnectionError("Marionette closed the connection")
        self.buffer += chunk

    def call(self, name, parameters):
        message = json.dumps([0, self.next_id, name, parameters]).encode()
        self.next_id += 1
        self.connection.sendall(str(len(message)).encode() + b":" + message)
        while True:
            answer = self._receive()
            if answer[0] == 1:
                return answer[2], answer[3]

    # What Selenium's WebDriver calls.
    def execute(self, command, parameters):
        parameters = {k: v for k, v in (parameters or {}).items() if k != "sessionId"}
        if command == Command.NEW_SESSION:
            parameters = parameters.get("capabilities", {}).get("alwaysMatch", {})
        if command not in COMMANDS:
            return {"status": "unsupported operation",
                    "value": {"error": "unsupported operation", "message": f"{command} is not mapped to Marionette"}}
        error, result = self.call(COMMANDS[command], parameters)
        if error:
            return {"status": error.get("error", "unknown error"), "value": error}
        if command == Command.NEW_SESSION:
            return {"value": {"sessionId": result["sessionId"], "capabilities": result["capabilities"]}}
        if command == Command.QUIT:
            self.close()
        # Marionette answers a command that returns nothing with null, and
        # one that returns a value with {"value": ...}.
        return {"value": result.get("value") if isinstance(result, dict) and "value" in result else result}

    def close(self):
        try:
            self.connection.close()
        except OSError:
            pass
        if self.firefox.poll() is None:
            self.firefox.terminate()
            try:
                self.firefox.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.firefox.kill()
                self.firefox.wait()
