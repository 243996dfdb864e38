#!/usr/bin/python3
"""keyboard-grabbed.py: exits 0 when a client holds the keyboard grab on DISPLAY (an open menu
does), 1 when none does. It asks by trying to grab the keyboard itself, and lets go at once."""
import ctypes
import sys

GRAB_MODE_ASYNC = 1
ALREADY_GRABBED = 1
CURRENT_TIME = 0

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_int, ctypes.c_ulong]
xlib.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("keyboard-grabbed.py: cannot open the display")
status = xlib.XGrabKeyboard(display, xlib.XDefaultRootWindow(display), 0, GRAB_MODE_ASYNC,
                            GRAB_MODE_ASYNC, CURRENT_TIME)
if status != ALREADY_GRABBED:
    xlib.XUngrabKeyboard(display, CURRENT_TIME)
xlib.XCloseDisplay(display)
sys.exit(0 if status == ALREADY_GRABBED else 1)
