"""The desktop a screen reader runs on: an X server, the accessibility bus,
the program on a journal of its own, and what a reader hears of it."""
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# How long a step may take before the run gives up on it; it only bounds a
# wait for something the program does, it measures nothing.
PATIENCE = 30.0
# How long the program stays silent before a step counts as done.
QUIET = 0.8


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    if not display:
        sys.exit("Xvfb gave no display")
    os.environ["DISPLAY"] = ":" + display
    return server


def start_window_manager():
    """Gives the focus to the window a program activates, as a desktop does."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    return manager


def start_accessibility_bus():
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        status = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                capture_output=True, text=True)
        if status.returncode == 0:
            return launcher
        time.sleep(0.1)
    sys.exit("the accessibility bus did not start")


def pump(seconds=0.0):
    """Lets the bus deliver what it has; waits up to seconds for more."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def wait_for(what, condition):
    deadline = time.monotonic() + PATIENCE
    while True:
        pump()
        found = condition()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError("never came: " + what)
        time.sleep(0.05)


def settle(listener):
    """Waits until the program has told nothing for a while: it is done with
    what the last keys started."""
    deadline = time.monotonic() + PATIENCE
    quiet_since, heard = time.monotonic(), len(listener.heard)
    while time.monotonic() - quiet_since < QUIET and time.monotonic() < deadline:
        pump(0.05)
        if len(listener.heard) != heard:
            quiet_since, heard = time.monotonic(), len(listener.heard)


def keys(listener, *names):
    """Keys through the X server, as a person's keyboard sends them."""
    subprocess.run(["xdotool", "key", "--delay", "30"] + list(names), check=True)
    settle(listener)


def type_text(listener, text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)
    settle(listener)


def children(node):
    try:
        count = node.get_child_count()
    except GLib.Error:
        return []
    found = []
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except GLib.Error:
            continue
        if child is not None:
            found.append(child)
    return found


def walk_shown(node, depth=0):
    """Each shown object below node with its parent, as a reader meets them:
    nothing inside a part that is not shown."""
    for child in children(node):
        if shown(child):
            yield child, node
            if depth < 40:
                yield from walk_shown(child, depth + 1)


def labels(node):
    """The names of the captions node is labelled by, as a reader says them."""
    found = []
    try:
        for relation in node.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                for i in range(relation.get_n_targets()):
                    found.append(relation.get_target(i).get_name() or "")
    except GLib.Error:
        pass
    return " ".join(found)


def states(node):
    return node.get_state_set()


def shown(node):
    """Shown, and inside parts that are all shown: Qt tells a cell of a list
    on a hidden tab showing, as it is within the list's own view."""
    while node is not None and node.get_role() != Atspi.Role.APPLICATION:
        state = states(node)
        if not (state.contains(Atspi.StateType.SHOWING) and state.contains(Atspi.StateType.VISIBLE)):
            return False
        node = node.get_parent()
    return True


def role_name(node):
    return node.get_role_name()


def describe(node):
    return "%s %r" % (role_name(node), node.get_name())


class Program:
    """The program on a journal of its own, seen from the desktop."""

    def __init__(self, bin_dir):
        self.folder = tempfile.TemporaryDirectory(prefix="daybrook-atspi-")
        home = self.folder.name
        journal = os.path.join(home, "journal.mdb")
        subprocess.run([os.path.join(bin_dir, "daybrook-make-journal"), journal], check=True,
                       stdout=subprocess.DEVNULL)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", LANG="C.UTF-8")
        self.process = subprocess.Popen([os.path.join(bin_dir, "daybrook"), "--journal", journal],
                                        env=env, cwd=home)
        self.app = wait_for("the program on the accessibility bus", self._find)

    def _find(self):
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                pass
        return None

    def windows(self):
        return [w for w in children(self.app) if shown(w)]

    def window(self, name):
        return wait_for("the window " + name,
                        lambda: next((w for w in self.windows() if w.get_name() == name), None))

    def active_window(self):
        return next((w for w in self.windows() if states(w).contains(Atspi.StateType.ACTIVE)),
                    None)

    def focused(self):
        """The focused control of the active window, if it is shown there.
        Qt marks the panels around it focused too, and the current tab
        whether its bar has the focus or not: the innermost other wins."""
        window = self.active_window()
        focused = []
        if window is not None:
            focused = [node for node, _ in walk_shown(window)
                       if states(node).contains(Atspi.StateType.FOCUSED)]
        others = [node for node in focused if role_name(node) != "page tab"]
        return (others or focused or [None])[-1]

    def selected_tab(self):
        """The tab shown: its list is named by it."""
        for window in self.windows():
            for node, _ in walk_shown(window):
                if role_name(node) == "page tab list":
                    return node.get_name()
        return None

    def running(self):
        return self.process.poll() is None

    def close(self):
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.folder.cleanup()


class Listener:
    """What a reader is told: each event's type, the role and name of its
    source, and its detail."""

    KINDS = ("object:property-change:accessible-name", "object:text-changed:insert",
             "object:state-changed:focused", "object:state-changed:showing",
             "object:announcement")

    def __init__(self):
        self.heard = []
        self.notices = []
        self._listener = Atspi.EventListener.new(self._hear)
        for kind in self.KINDS:
            self._listener.register(kind)

    def _hear(self, event):
        # Only the kind and the source: an inserted text may be a password.
        self.heard.append((event.type, event.detail1, event.source))
        if event.type.startswith("object:state-changed:showing") and event.detail1:
            self._note_notice(event.source)

    def _note_notice(self, source):
        """A notification that became showing is what Orca voices: its text
        as it was then, and the status bar it belongs to."""
        try:
            if role_name(source) != "notification":
                return
            bar = source.get_parent()
            self.notices.append((source.get_name() or "", role_name(bar), bar.get_name() or ""))
        except GLib.Error:
            pass

    def focus(self):
        """The object that gained the focus last, as a reader follows it."""
        for kind, gained, source in reversed(self.heard):
            if kind.startswith("object:state-changed:focused") and gained:
                return source
        return None

    def clear(self):
        pump()
        self.heard.clear()
        self.notices.clear()
