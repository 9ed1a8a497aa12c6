"""What a screen reader is told of a password typed into a password box:
how many characters, never which. What the boxes tell is checked here,
never printed."""
import os
import subprocess

from atspi_desktop import Atspi, GLib, role_name

# Typed into the login window's password box after the journeys; none of
# its characters is in the box's name or tip.
SECRET = "Kq7#zW"
BOUNDARIES = (Atspi.TextBoundaryType.CHAR, Atspi.TextBoundaryType.WORD_START,
              Atspi.TextBoundaryType.LINE_START)


class PasswordEar:
    """Whether an event of a password box's text held a character typed
    into one; keeps no text."""

    def __init__(self, *typed):
        self.letters = set("".join(typed))
        self.heard = 0
        self.leaks = 0
        self._listener = Atspi.EventListener.new(self._hear)
        for kind in ("object:text-changed:insert", "object:text-changed:delete",
                     "object:text-caret-moved", "object:text-selection-changed"):
            self._listener.register(kind)

    def _hear(self, event):
        try:
            if role_name(event.source) != "password text":
                return
        except GLib.Error:
            return
        self.heard += 1
        if holds(event.any_data, self.letters):
            self.leaks += 1


def holds(text, letters):
    return isinstance(text, str) and bool(set(letters) & set(text))


def readable(box):
    """All a reader can ask the box for of its text, name and description."""
    count = Atspi.Text.get_character_count(box)
    read = [box.get_name() or "", box.get_description() or "", Atspi.Text.get_text(box, 0, -1)]
    for offset in range(count + 1):
        read.append(chr(Atspi.Text.get_character_at_offset(box, offset) or 32))
        for boundary in BOUNDARIES:
            for ask in (Atspi.Text.get_text_at_offset, Atspi.Text.get_text_before_offset,
                        Atspi.Text.get_text_after_offset):
                read.append(ask(box, offset, boundary).content or "")
    return count, read


def passwords_never_told(j, ear):
    """At the login window: a password typed into its box is heard as so
    many characters; neither the bus nor the box gives any of them."""
    j.tab_to("password text", "Password")
    box = j.focus
    j.type(SECRET)
    count, read = readable(box)
    if count != len(SECRET):
        j.fault("the password box tells %d characters, not %d" % (count, len(SECRET)))
    if any(holds(text, SECRET) for text in read):
        j.fault("the password box gives typed characters to a reader who asks")
    j.press("ctrl+a", "BackSpace")
    if ear.leaks:
        j.fault("%d of %d events of password boxes' text held typed characters"
                % (ear.leaks, ear.heard))
    if not ear.heard:
        j.fault("typing into a password box was never heard")


def boxes_in_process(bin_dir):
    """The in-process test of every password box, with its bridge to the
    readers on this desktop, where Qt tells it what is typed. Run before
    anyone listens: a listener makes the bridge hold each key until the
    readers have seen it, and the test takes its keys as sent."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    run = subprocess.run([os.path.join(bin_dir, "test_password_box"), "readerHearsNoCharacter"],
                         env=env, capture_output=True, text=True)
    print("password boxes, in process:")
    print("\n".join("  " + line for line in run.stdout.splitlines() if not line.startswith("PASS")))
    if run.returncode == 0:
        return []
    print("FAIL : test_password_box failed on the desktop")
    return ["test_password_box failed on the desktop"]
