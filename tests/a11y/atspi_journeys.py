"""The journeys a screen-reader user takes, with keys alone, read over
AT-SPI: every control named and of a fitting role, every message announced,
the focus never on a control that is not shown.
atspi_journeys.py BIN_DIR"""
import sys

from atspi_desktop import (Atspi, Listener, Program, children, describe, keys, labels, role_name,
                           settle, shown, start_accessibility_bus, start_window_manager,
                           start_x_server, states, type_text, wait_for, walk_shown)
from atspi_passwords import SECRET, PasswordEar, boxes_in_process, passwords_never_told

WINDOW_ROLES = {"frame", "dialog", "alert", "window"}
# What a reader can operate; a focusable object of any other role is one
# whose role does not tell what it is (a filler, a plain label).
CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box",
                 "text", "entry", "password text", "slider", "spin button", "table", "tree table",
                 "list", "page tab list", "page tab", "menu item", "document text",
                 "document frame", "scroll bar", "tool bar", "date editor", "label"}
# Parts a reader names from their row, column or list, not on their own.
ITEM_ROLES = {"list item", "table cell", "table column header", "table row header", "menu"}

TABS = ("Journal", "Lookup", "Personal Settings", "People/Category", "Chart")
PASSWORD = "journey-Pass-1"


class Journey:
    def __init__(self, program, listener):
        self.program = program
        self.listener = listener
        self.faults = []
        self.focus = wait_for("a control with the focus", program.focused)

    def fault(self, text):
        print("FAIL : " + text)
        self.faults.append(text)

    def press(self, *names):
        """Keys, then where each focus move of theirs went: never onto a
        control that is not shown."""
        self.listener.clear()
        keys(self.listener, *names)
        # Where the active window has its focus; else where the last focus
        # event took it, which may be a control that is not shown.
        told = self.listener.focus()
        if told is not None and states(told).contains(Atspi.StateType.FOCUSED) and shown(told):
            self.focus = told
        else:
            self.focus = self.program.focused() or told or self.focus
        print("  %-14s focus: %-40s tab: %s" % (" ".join(names), describe(self.focus),
                                                self.program.selected_tab()))
        if not shown(self.focus):
            self.fault("after %s the focus is on %s, which is not shown"
                       % (" ".join(names), describe(self.focus)))

    def type(self, text):
        type_text(self.listener, text)

    def check_controls(self, where):
        """Every control shown in the active window has a name a reader can
        say and a role that tells what it is; no two share role and name."""
        for window in self.program.windows():
            if not states(window).contains(Atspi.StateType.ACTIVE):
                continue
            if role_name(window) not in WINDOW_ROLES:
                self.fault("%s: the window %s is neither a frame nor a dialog"
                           % (where, describe(window)))
            said = {}
            for node, parent in walk_shown(window):
                role = role_name(node)
                if role in ITEM_ROLES or not states(node).contains(Atspi.StateType.FOCUSABLE):
                    continue
                # The typing box of a list is spoken with its list.
                if parent is not None and role_name(parent) == "combo box":
                    continue
                # Qt's frame around the pages hands its focus to its tab bar.
                if role == "filler" and any(role_name(c) == "page tab list"
                                            for c in children(node)):
                    continue
                # A list's own name is its choice; its caption names it.
                name = (labels(node) if role == "combo box" else node.get_name() or "").strip()
                if role not in CONTROL_ROLES:
                    self.fault("%s: %s is a control whose role tells nothing" % (where, describe(node)))
                if not any(c.isalnum() for c in name):
                    self.fault("%s: %s has no name a reader can say" % (where, describe(node)))
                elif (role, name) in said:
                    self.fault("%s: two controls are both %s" % (where, describe(node)))
                said[(role, name)] = node

    def answer_messages(self):
        """A tab's first visit asks whether to show its help: No."""
        for _ in range(3):
            message = next((w for w in self.program.windows() if role_name(w) == "alert"), None)
            if message is None:
                return
            self.check_controls("%s message" % message.get_name())
            self.press("Escape")
        self.fault("messages keep coming")

    def expect_announced(self, text):
        """text reached a reader once since the last keys: a notification
        that became showing told it, and its status bar still shows it."""
        wanted = " ".join(text.split())
        told = lambda: [notice for notice in self.listener.notices
                        if wanted in " ".join(notice[0].split())]
        try:
            wait_for("the message " + text, told)
        except AssertionError:
            self.fault("%r was not announced (told: %r)" % (text, self.listener.notices))
            return
        settle(self.listener)
        if len(told()) > 1:
            self.fault("%r was announced %d times" % (text, len(told())))
        for _, role, name in told():
            if role != "status bar" or wanted not in " ".join(name.split()):
                self.fault("%r was announced by a notification of %s %r, not of a status bar "
                           "showing it" % (text, role, name))

    def tab_to(self, role, name, key="Tab"):
        """key until the focus is on the control; at most once round."""
        for _ in range(60):
            if role_name(self.focus) == role and self.focus.get_name() == name:
                return
            self.press(key)
        self.fault("%s never reaches %s %r" % (key, role, name))

    def expect_focus(self, role, name=None):
        node = self.focus
        if role_name(node) != role or (name is not None and node.get_name() != name):
            self.fault("the focus is on %s, not on %s %r" % (describe(node), role, name))
        return node


def sign_up_and_in(j):
    j.check_controls("Login window")
    j.press("Down")  # New User, the list's first
    j.press("Tab")
    j.listener.clear()
    j.press("Return")
    j.expect_announced("Create New User. Enter First Name for User, and then enter Password TWICE.")
    j.check_controls("Login window, New User")
    j.type("Robin")
    j.press("Tab")
    j.type(PASSWORD)
    j.press("Tab")
    j.type(PASSWORD)
    j.press("Tab")
    j.expect_focus("push button", "Done")
    j.press("space")
    j.expect_announced("New User Created Successfully")
    j.expect_focus("password text")
    # The same message again is told again.
    for _ in range(2):
        j.type("not-" + PASSWORD)
        j.press("Return")
        j.expect_announced("Invalid Password")
        j.press("ctrl+a", "BackSpace")
    j.type(PASSWORD)
    j.press("Return")
    j.program.window("First Login")
    j.check_controls("First Login message")
    j.press("Return")
    j.program.window("First Time on the Personal Settings Tab")
    j.check_controls("First Time on the Personal Settings Tab message")
    j.press("Escape")
    j.program.window("Daybrook")


def every_tab(j):
    """Ctrl+Tab through every tab, on to the Journal tab."""
    unseen = set(TABS)
    for _ in range(3 * len(TABS)):
        tab = j.program.selected_tab()
        if tab in unseen:
            unseen.remove(tab)
            j.check_controls("Journal window, %s tab" % tab)
        elif not unseen and tab == "Journal":
            return
        j.press("ctrl+Tab")
        j.answer_messages()
    j.fault("Ctrl+Tab never reached %s, or never came back to the Journal tab" % unseen)


def write_and_save(j):
    j.press("alt+n")
    j.expect_focus("text", "Date")
    j.press("alt+s")
    j.expect_announced("The Title Box is Blank.  Please Type A Title.")
    j.expect_announced("The Entry Box is Blank.  Please Type Your Entry.")
    j.tab_to("text", "Title")
    j.type("River walk")
    j.tab_to("text", "Journal Entry")
    j.type("Walked by the river ")
    j.press("ctrl+shift+Tab")
    j.tab_to("check box", "Bold", "shift+Tab")
    j.press("space")
    j.expect_focus("text", "Journal Entry")
    j.type("today")
    j.press("alt+s")
    j.expect_announced("New Entry Added to Journal.")
    if j.program.selected_tab() != "Journal":
        j.fault("after Save Entry the %s tab is shown" % j.program.selected_tab())


def search_and_move(j):
    j.press("ctrl+Tab")
    # The count is told as it changes: none, then the one entry again.
    for word, count in (("mountain", "0 Matches"), ("river", "1 Match")):
        j.tab_to("text", "Title or Entry Text to Look For", "shift+Tab")
        j.press("End", "shift+Home", "BackSpace")
        j.type(word)
        j.press("alt+f")
        j.expect_announced("Search Complete.")
        j.expect_announced(count)
    check_found_columns(j)


def check_found_columns(j):
    """The found entries' list shows a reader the five columns a person sees,
    each named by its header; its hidden key is no column of it."""
    table = next((node for window in j.program.windows() for node, _ in walk_shown(window)
                  if role_name(node) == "table" and node.get_name() == "Searched Entries"), None)
    if table is None:
        j.fault("the found entries' list is not shown")
        return
    columns = Atspi.Table.get_n_columns(table)
    named = [Atspi.Table.get_column_header(table, c).get_name() for c in range(columns)]
    headers = [c.get_name() for c in children(table) if role_name(c) == "table column header"]
    if columns != 5 or named != headers:
        j.fault("the found entries' list has the columns %r, its headers %r" % (named, headers))


def into_a_grid(j):
    """Into a grid by Tab or Shift+Tab, a reader is taken to its current
    cell, not left on the grid as a whole."""
    for _ in range(len(TABS)):
        if j.program.selected_tab() == "People/Category":
            break
        j.press("ctrl+Tab")
    for button, key in (("Person Active/Inactive", "Tab"),
                        ("Category Active/Inactive", "shift+Tab")):
        j.tab_to("push button", button)
        j.press(key)
        told = j.listener.focus()
        if told is None or role_name(told) != "table cell":
            j.fault("%s into the grid takes a reader to %s, not to a cell"
                    % (key, describe(told) if told is not None else "nothing"))
    # Tab from a cell being typed in goes on to the next cell's box, and a
    # reader with it.
    j.type("Zed")
    j.press("Tab")
    told = j.listener.focus()
    if told is None or role_name(told) != "text":
        j.fault("Tab from a cell being typed in takes a reader to %s, not to the next box"
                % (describe(told) if told is not None else "nothing"))
    j.press("Escape")


def log_off(j):
    j.press("alt+l")
    j.program.window("Daybrook Login")
    j.expect_focus("combo box")


def main():
    bin_dir = sys.argv[1]
    server = start_x_server()
    manager = start_window_manager()
    bus = start_accessibility_bus()
    faults = boxes_in_process(bin_dir)
    listener = Listener()
    ear = PasswordEar(PASSWORD, SECRET)
    program = Program(bin_dir)
    journey = Journey(program, listener)
    journey.faults += faults
    try:
        for step in (sign_up_and_in, every_tab, write_and_save, search_and_move, into_a_grid,
                     log_off):
            print("journey: " + step.__name__)
            step(journey)
        print("journey: passwords_never_told")
        passwords_never_told(journey, ear)
    finally:
        program.close()
        for p in (bus, manager, server):
            p.terminate()
    if journey.faults:
        print("0 passed, 1 failed")
        sys.exit(1)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
