"""Firefox driven as Selenium drives a browser, through Marionette, the
remote protocol Firefox serves itself.

Debian packages no geckodriver, the program that turns WebDriver's HTTP
commands into Marionette's. Marionette's commands are WebDriver's, named
"WebDriver:Navigate" and so on, with the same parameters and answers, so a
connection here stands in for geckodriver: python3-selenium's own WebDriver,
WebElement and ActionChains then work on Firefox as on the other engines.
Marionette rather than WebDriver BiDi, which Firefox serves too, because
BiDi's keys reach the page's handlers but run no default action of the
browser (Space on a button clicks nothing), where Marionette's do.

A message either way is its length in decimal digits, a colon and that many
bytes of JSON: [0, id, command, parameters] asked, [1, id, error, result]
answered, after Firefox's greeting.
"""

import json
import socket

from selenium.webdriver.firefox.options import Options
from selenium.webdriver.remote.command import Command
from selenium.webdriver.remote.webdriver import WebDriver

# Selenium's command: Marionette's, and which of Selenium's parameters
# become the element's id.
_COMMANDS = {
    Command.NEW_SESSION: "WebDriver:NewSession",
    Command.GET: "WebDriver:Navigate",
    Command.GET_TITLE: "WebDriver:GetTitle",
    Command.GET_CURRENT_URL: "WebDriver:GetCurrentURL",
    Command.REFRESH: "WebDriver:Refresh",
    Command.W3C_EXECUTE_SCRIPT: "WebDriver:ExecuteScript",
    Command.W3C_EXECUTE_SCRIPT_ASYNC: "WebDriver:ExecuteAsyncScript",
    Command.FIND_ELEMENT: "WebDriver:FindElement",
    Command.FIND_ELEMENTS: "WebDriver:FindElements",
    Command.FIND_CHILD_ELEMENT: "WebDriver:FindElement",
    Command.FIND_CHILD_ELEMENTS: "WebDriver:FindElements",
    Command.W3C_GET_ACTIVE_ELEMENT: "WebDriver:GetActiveElement",
    Command.GET_ELEMENT_RECT: "WebDriver:GetElementRect",
    Command.GET_ELEMENT_ATTRIBUTE: "WebDriver:GetElementAttribute",
    Command.GET_ELEMENT_PROPERTY: "WebDriver:GetElementProperty",
    Command.GET_ELEMENT_TEXT: "WebDriver:GetElementText",
    Command.GET_ELEMENT_TAG_NAME: "WebDriver:GetElementTagName",
    Command.CLICK_ELEMENT: "WebDriver:ElementClick",
    Command.SEND_KEYS_TO_ELEMENT: "WebDriver:ElementSendKeys",
    Command.CLEAR_ELEMENT: "WebDriver:ElementClear",
    Command.W3C_ACTIONS: "WebDriver:PerformActions",
    Command.W3C_CLEAR_ACTIONS: "WebDriver:ReleaseActions",
    Command.SCREENSHOT: "WebDriver:TakeScreenshot",
    Command.ELEMENT_SCREENSHOT: "WebDriver:TakeScreenshot",
    Command.GET_WINDOW_RECT: "WebDriver:GetWindowRect",
    Command.SET_WINDOW_RECT: "WebDriver:SetWindowRect",
    Command.SET_TIMEOUTS: "WebDriver:SetTimeouts",
    Command.QUIT: "WebDriver:DeleteSession",
}
# Commands on an element, whose Selenium parameter "id" Marionette names
# "id" too, or "element" for a search from it.
_FROM_ELEMENT = {Command.FIND_CHILD_ELEMENT, Command.FIND_CHILD_ELEMENTS}


class MarionetteError(Exception):
    pass


class MarionetteConnection:
    """One Marionette connection, with Selenium's command executor's execute:
    a command's answer as {"value": ...}, or an error as a WebDriver server
    answers one, for Selenium's error handler to raise."""

    def __init__(self, port, timeout):
        self._socket = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self._reader = self._socket.makefile("rb")
        self._last_id = 0
        greeting = self._read()
        if greeting.get("marionetteProtocol") != 3:
            raise MarionetteError(f"not Marionette's protocol 3: {greeting!r}")

    def _read(self):
        length = b""
        while not length.endswith(b":"):
            byte = self._reader.read(1)
            if not byte:
                raise MarionetteError("Firefox closed the connection")
            length += byte
        return json.loads(self._reader.read(int(length[:-1])))

    def call(self, name, parameters):
        """Marionette's command name with its parameters; (error, result)."""
        self._last_id += 1
        message = json.dumps([0, self._last_id, name, parameters]).encode()
        self._socket.sendall(str(len(message)).encode() + b":" + message)
        while True:
            kind, answered, error, result = self._read()
            if kind == 1 and answered == self._last_id:
                return error, result

    def execute(self, command, parameters):
        name = _COMMANDS.get(command)
        if name is None:
            return {"status": 405, "value": {"error": "unknown command",
                                             "message": f"{command} is not served through Marionette here"}}
        parameters = {key: value for key, value in (parameters or {}).items() if key != "sessionId"}
        if command in _FROM_ELEMENT:
            parameters["element"] = parameters.pop("id")
        if command == Command.SCREENSHOT:
            parameters = {"full": False, "hash": False, "scroll": False}
        error, result = self.call(name, parameters)
        if error:
            return {"status": 500, "value": error}
        if command == Command.QUIT:
            self.call("Marionette:Quit", {"flags": ["eForceQuit"]})
        # Marionette wraps a plain answer in "value", not an object's.
        if isinstance(result, dict) and set(result) == {"value"}:
            return {"value": result["value"]}
        return {"value": result}

    def close(self):
        self._reader.close()
        self._socket.close()


class FirefoxDriver(WebDriver):
    """Selenium's WebDriver on a Marionette connection to a Firefox that is
    already running."""

    def __init__(self, port, timeout=60):
        super().__init__(command_executor=MarionetteConnection(port, timeout), options=Options())

    def start_session(self, capabilities, browser_profile=None):
        answer = self.execute(Command.NEW_SESSION, {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})
        self.session_id = answer["value"]["sessionId"]
        self.caps = answer["value"]["capabilities"]

    def quit(self):
        try:
            super().quit()
        finally:
            self.command_executor.close()
