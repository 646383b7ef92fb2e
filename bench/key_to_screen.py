#!/usr/bin/python3
"""Keystroke to screen, read from the X server: presses a key with XTEST into the window that has
the focus and times it until the server reports drawing in that window wider than a caret (a
caret blinking alone is no answer to a key). Prints the time of each key in milliseconds.

Usage: key_to_screen.py WINDOW KEYS PAUSE_SECONDS [KEYSYM]
"""
import select
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

WINDOW = int(sys.argv[1], 0)
KEYS = int(sys.argv[2])
PAUSE = float(sys.argv[3])
KEYSYM = sys.argv[4] if len(sys.argv) > 4 else "x"
CARET_WIDTH = 4   # drawing this narrow is a caret
TIMEOUT = 10.0    # seconds without an answer: the key is reported as lost

d = display.Display()
if not d.has_extension("DAMAGE"):
    sys.exit("the X server has no DAMAGE extension")
d.damage_query_version()
# The editor's own window: its frame, drawn by the window manager, is no answer.
watched = d.create_resource_object("window", WINDOW)
watched.damage_create(damage.DamageReportRawRectangles)
code = d.keysym_to_keycode(XK.string_to_keysym(KEYSYM))
notify = d.extension_event.DamageNotify


def drain(until):
    """Reads events until `until` (a time) or the first wide drawing; returns its time or None."""
    while True:
        while d.pending_events():
            event = d.next_event()
            if event.type == notify and event.area.width > CARET_WIDTH:
                return time.monotonic()
        left = until - time.monotonic()
        if left <= 0:
            return None
        select.select([d.fileno()], [], [], left)


lost = 0
for _ in range(KEYS):
    # What was still being drawn (the last key's after-effects) is let through first, and
    # whatever the server has sent until now is read, so that no drawing from before the key
    # counts as its answer.
    drain(time.monotonic() + PAUSE)
    d.sync()
    while d.pending_events():
        d.next_event()
    start = time.monotonic()
    xtest.fake_input(d, X.KeyPress, code)
    xtest.fake_input(d, X.KeyRelease, code)
    d.flush()
    drawn = drain(start + TIMEOUT)
    print("lost" if drawn is None else "%.2f" % ((drawn - start) * 1000), flush=True)
    lost = lost + 1 if drawn is None else 0
    if lost == 2:
        break  # a window that answers no key answers none of the next either
