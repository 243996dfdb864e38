#!/usr/bin/python3
"""window-churn.py: maps and destroys windows on DISPLAY without pause until it is stopped, as
tooltips and menus that open and close do."""
import ctypes
import sys

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
    [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
xlib.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("window-churn.py: cannot open the display")
root = xlib.XDefaultRootWindow(display)
while True:
    windows = [xlib.XCreateSimpleWindow(display, root, 10, 10, 40, 40, 0, 0, 0) for _ in range(50)]
    for window in windows:
        xlib.XStoreName(display, window, b"churn")
        xlib.XMapWindow(display, window)
    xlib.XSync(display, 0)
    for window in windows:
        xlib.XDestroyWindow(display, window)
    xlib.XSync(display, 0)
