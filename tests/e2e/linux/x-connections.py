#!/usr/bin/python3
"""x-connections.py PID: how many connections the process holds to the X server on DISPLAY,
as the server itself counts them (X-Resource extension: each client's process id)."""
import ctypes
import sys

XRES_CLIENT_ID_PID_MASK = 2


class ClientIdQuery(ctypes.Structure):
    _fields_ = [("client", ctypes.c_ulong), ("mask", ctypes.c_uint)]


class ClientIdValue(ctypes.Structure):
    _fields_ = [("client", ClientIdQuery), ("length", ctypes.c_long), ("value", ctypes.c_void_p)]


xlib = ctypes.CDLL("libX11.so.6")
xres = ctypes.CDLL("libXRes.so.1")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xres.XResGetClientPid.restype = ctypes.c_int
display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("x-connections.py: cannot open the display")
every_client = ClientIdQuery(0, XRES_CLIENT_ID_PID_MASK)
count = ctypes.c_long(0)
ids = ctypes.POINTER(ClientIdValue)()
if xres.XResQueryClientIds(ctypes.c_void_p(display), ctypes.c_long(1), ctypes.byref(every_client),
                           ctypes.byref(count), ctypes.byref(ids)) != 0:
    sys.exit("x-connections.py: the server does not tell its clients")
pids = [xres.XResGetClientPid(ctypes.byref(ids[i])) for i in range(count.value)]
print(pids.count(int(sys.argv[1])))
