#!/usr/bin/python3
# One assistive technology listening, as a screen reader does: registered for the object,
# focus and window events of every application on the accessibility bus, counting them.
# Prints "listening" once registered; runs until killed.
import sys

import pyatspi

heard = 0


def on_event(event):
    global heard
    heard += 1


pyatspi.Registry.registerEventListener(on_event, "object:", "focus:", "window:")
print("listening", flush=True)
try:
    pyatspi.Registry.start()
except KeyboardInterrupt:
    pass
print("heard %d" % heard, file=sys.stderr)
