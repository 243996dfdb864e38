#!/usr/bin/python3
"""x-grabbed.py keyboard|pointer: exits 0 when a client holds that grab on DISPLAY (an open menu
holds both), 1 when none does. It asks by trying to grab it itself, and lets go at once."""
import ctypes
import sys

GRAB_MODE_ASYNC = 1
ALREADY_GRABBED = 1
CURRENT_TIME = 0
BUTTON_PRESS_MASK = 1 << 2

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_int, ctypes.c_ulong]
xlib.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xlib.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_int, ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong,
                              ctypes.c_ulong]
xlib.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
if len(sys.argv) != 2 or sys.argv[1] not in ("keyboard", "pointer"):
    sys.exit("usage: x-grabbed.py keyboard|pointer")
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("x-grabbed.py: cannot open the display")
root = xlib.XDefaultRootWindow(display)
if sys.argv[1] == "keyboard":
    status = xlib.XGrabKeyboard(display, root, 0, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC, CURRENT_TIME)
    if status != ALREADY_GRABBED:
        xlib.XUngrabKeyboard(display, CURRENT_TIME)
else:
    status = xlib.XGrabPointer(display, root, 0, BUTTON_PRESS_MASK, GRAB_MODE_ASYNC,
                               GRAB_MODE_ASYNC, 0, 0, CURRENT_TIME)
    if status != ALREADY_GRABBED:
        xlib.XUngrabPointer(display, CURRENT_TIME)
xlib.XCloseDisplay(display)
sys.exit(0 if status == ALREADY_GRABBED else 1)
