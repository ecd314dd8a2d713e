"""A speech server of the test's own: it takes what a screen reader sends it
over Speech Dispatcher's protocol (SSIP) on a socket in the test's runtime
folder, writes each text down and plays nothing.

It answers as Speech Dispatcher does, with one voice, and tells each message
begun and ended at once (a moment after it is queued), so the client
never waits on a voice. It needs no
output module, sound device, configuration or shared memory of the
machine's: Speech Dispatcher 0.12's modules cannot start where /dev/shm is
not writable, as for a normal user in a chroot, and its voices wait for a
sound device where none is.
"""

import os
import socket
import threading
import time

_NEWLINE = b"\r\n"
# How long after a message is queued it is told begun and ended. Speech
# Dispatcher's Python client takes a message's callback only once it has
# read the message's number, and drops an event that comes before: one told
# at once is lost, and a screen reader's say-all, which waits on each
# message's end, stops at its first.
_NOTIFY_AFTER_SECONDS = 0.02
# Replies and events go out on a connection from more than one thread.
_SENDING = threading.Lock()


class SpeechServerError(Exception):
    pass


class SpeechServer:
    """Serves at address until stop(), keeping the texts it was sent."""

    def __init__(self, folder):
        os.makedirs(folder, exist_ok=True)
        self.log_path = os.path.join(folder, "speech-server.log")
        self._socket_path = os.path.join(folder, "speechd.sock")
        self.address = "unix_socket:" + self._socket_path
        self._said = []
        self._heard = threading.Condition()
        self._message_id = 0
        self._log = open(self.log_path, "w", encoding="utf-8")
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(self._socket_path)
        self._listener.listen()
        self._clients = []
        self._thread = threading.Thread(target=self._accept, daemon=True)
        self._thread.start()

    def texts(self):
        """The texts clients have sent to speak so far, in order."""
        with self._heard:
            return list(self._said)

    def wait_spoken(self, what, timeout):
        """Waits until a client has sent a text to speak."""
        deadline = time.monotonic() + timeout
        with self._heard:
            while not self._said:
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise SpeechServerError(f"the test's speech server was not asked to speak {what} "
                                            f"within {timeout} s")
                self._heard.wait(remaining)

    def stop(self):
        self._listener.close()
        for client in list(self._clients):
            try:
                client.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        self._thread.join(timeout=5)
        with self._heard:
            self._log.close()

    def _accept(self):
        client_id = 0
        while True:
            try:
                connection, _ = self._listener.accept()
            except OSError:  # stopped
                return
            client_id += 1
            self._clients.append(connection)
            threading.Thread(target=self._serve, args=(connection, client_id), daemon=True).start()

    def _write_log(self, line):
        with self._heard:
            if not self._log.closed:
                self._log.write(line + "\n")
                self._log.flush()

    def _serve(self, connection, client_id):
        reader = connection.makefile("rb")
        notify = False
        try:
            while True:
                line = reader.readline()
                if not line:
                    return
                command = line.rstrip(_NEWLINE).decode("utf-8", "replace")
                self._write_log("< " + command)
                words = command.split()
                verb = words[0].upper() if words else ""
                if verb == "SPEAK":
                    self._reply(connection, ["230 OK RECEIVING DATA"])
                    text = self._read_data(reader)
                    self._queue(connection, client_id, text, notify)
                elif verb in ("CHAR", "KEY", "SOUND_ICON"):
                    self._queue(connection, client_id, " ".join(words[1:]), notify)
                elif verb == "QUIT":
                    self._reply(connection, ["231 HAPPY HACKING"])
                    return
                else:
                    if verb == "SET" and len(words) >= 4 and words[2].upper() == "NOTIFICATION":
                        notify = notify or words[-1].lower() == "on"
                    self._reply(connection, self._answer(words, client_id))
        except OSError:
            return
        finally:
            reader.close()
            connection.close()

    @staticmethod
    def _answer(words, client_id):
        """The reply lines to a command that queues nothing."""
        asked = " ".join(word.upper() for word in words[:3])
        if asked == "HISTORY GET CLIENT_ID":
            return [f"245-{client_id}", "245 OK CLIENT ID SENT"]
        if asked.startswith("GET RATE") or asked.startswith("GET PITCH") or asked.startswith("GET VOLUME"):
            return ["251-0", "251 OK GET RETURNED"]
        if asked.startswith("GET LANGUAGE"):
            return ["251-en", "251 OK GET RETURNED"]
        if asked.startswith("GET OUTPUT_MODULE"):
            return ["251-silent", "251 OK GET RETURNED"]
        if asked.startswith("LIST SYNTHESIS_VOICES"):
            return ["249-silent\ten\tnone", "249 OK VOICE LIST SENT"]
        if asked.startswith("LIST OUTPUT_MODULES"):
            return ["250-silent", "250 OK MODULE LIST SENT"]
        if asked.startswith("LIST VOICES"):
            return ["249-MALE1", "249 OK VOICE LIST SENT"]
        return ["200 OK"]

    @staticmethod
    def _read_data(reader):
        """The text of a SPEAK, up to its lone full stop; a line that
        begins with one has it doubled."""
        lines = []
        while True:
            line = reader.readline()
            if not line:
                raise OSError("the client left in the middle of a text")
            line = line.rstrip(_NEWLINE).decode("utf-8", "replace")
            if line == ".":
                return "\n".join(lines)
            lines.append(line[1:] if line.startswith("..") else line)

    def _queue(self, connection, client_id, text, notify):
        """Takes a text as spoken at once: queued, begun and ended."""
        with self._heard:
            self._message_id += 1
            message_id = self._message_id
            self._said.append(text)
            self._heard.notify_all()
        self._write_log(f"> {message_id}: {text}")
        self._reply(connection, [f"225-{message_id}", "225 OK MESSAGE QUEUED"])
        if notify:
            threading.Timer(_NOTIFY_AFTER_SECONDS, self._notify, (connection, client_id, message_id)).start()

    def _notify(self, connection, client_id, message_id):
        """Tells the client that a message was begun and ended."""
        try:
            for code, event in ((701, "BEGIN"), (702, "END")):
                self._reply(connection, [f"{code}-{message_id}", f"{code}-{client_id}", f"{code} {event}"])
        except OSError:  # the client has left
            pass

    @staticmethod
    def _reply(connection, lines):
        with _SENDING:
            connection.sendall(b"".join(line.encode("utf-8") + _NEWLINE for line in lines))
