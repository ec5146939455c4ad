#!/usr/bin/python3
# The first use as a screen reader goes through it, over the accessibility bus alone: the
# app is found among the bus's applications, its controls by role and name, pressed
# through their action, and the place's name typed through the editable text. No key is
# sent and no pixel read.
#   first_use_journey.py <skyease> <place typed> <place picked>
# Exits 0 when home shows the place's temperature, 1 with the step that failed.
import os
import re
import subprocess
import sys
import time

import pyatspi

WAIT_S = float(os.environ.get("SKY_ATSPI_WAIT", "90"))  # each step, under the sanitizers on a loaded machine

app_bin, typed, picked = sys.argv[1], sys.argv[2], sys.argv[3]
app = None


def fail(why):
    print("FAIL: " + why, file=sys.stderr, flush=True)
    if app is not None and app.poll() is None:
        app.terminate()
        try:
            app.wait(20)
        except subprocess.TimeoutExpired:
            app.kill()
    sys.exit(1)


def say(what):
    print(what, flush=True)


def until(what, probe):
    """Polls probe until it gives something, at most WAIT_S; what for the failure."""
    deadline = time.monotonic() + WAIT_S
    while True:
        if app.poll() is not None:
            fail("the app ended (exit %s) while waiting for %s" % (app.returncode, what))
        try:
            got = probe()
        except Exception:  # an element gone between two calls: asked again
            got = None
        if got:
            return got
        if time.monotonic() > deadline:
            fail("no %s within %d s; the screen holds: %s" % (what, WAIT_S, describe_screen()))
        time.sleep(0.2)


def skyease():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == "skyease":
            return a
    return None


def panel():
    """The current screen: the window's one panel."""
    a = skyease()
    if a is None:
        return None
    for i in range(a.childCount):
        w = a.getChildAtIndex(i)
        if w is not None and w.name == "Skyease" and w.childCount == 1:
            return w.getChildAtIndex(0)
    return None


def elements():
    p = panel()
    if p is None:
        return []
    out = []
    for i in range(p.childCount):
        c = p.getChildAtIndex(i)
        if c is not None:
            out.append(c)
    return out


def describe_screen():
    try:
        p = panel()
        if p is None:
            return "no window on the bus"
        return "%s: %s" % (p.name, ", ".join("[%s %s]" % (c.getRoleName(), c.name) for c in elements()))
    except Exception as e:
        return "unreadable (%s)" % e


def find(role, name=None, pattern=None):
    for c in elements():
        if c.getRole() != role:
            continue
        if name is not None and c.name == name:
            return c
        if pattern is not None and re.fullmatch(pattern, c.name):
            return c
    return None


def press(role, name):
    el = until("%s %r" % (role, name), lambda: find(role, name))
    action = el.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            action.doAction(i)
            say("pressed " + name)
            return
    fail("%r offers no press action" % name)


def screen_named(title):
    until("the screen %r" % title, lambda: (panel() is not None and panel().name == title))
    say("on " + title)


env = dict(os.environ)
env["QT_QPA_PLATFORM"] = "xcb"
env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
app = subprocess.Popen([app_bin], env=env)

screen_named("Skyease")
press(pyatspi.ROLE_PUSH_BUTTON, "Continue")
screen_named("Home: no place yet")
press(pyatspi.ROLE_PUSH_BUTTON, "Add your first place")

entry = until("the text entry", lambda: find(pyatspi.ROLE_TEXT, "Choose location"))
# The popup is modal: nothing of the screen beneath is offered.
if find(pyatspi.ROLE_PUSH_BUTTON, "Add your first place") is not None:
    fail("the screen beneath the popup is still offered: " + describe_screen())
entry.queryEditableText().insertText(0, typed, len(typed))
until("the typed name in the entry", lambda: entry.queryText().getText(0, -1) == typed)
say("typed " + typed)
press(pyatspi.ROLE_PUSH_BUTTON, "Search")
press(pyatspi.ROLE_LIST_ITEM, picked)

place = picked.split(",")[0]
screen_named("Home: " + place)
gauge = until("the temperature", lambda: find(pyatspi.ROLE_IMAGE, pattern=r"Temperature -?[0-9]+ degrees?"))
say("read: " + gauge.name)

app.terminate()
try:
    app.wait(30)
except subprocess.TimeoutExpired:
    app.kill()
    fail("the app did not end when asked")
say("the first use went through over the accessibility bus")
