#!/bin/sh
# Runs a window test program on a virtual display of its own, drawn by Mesa in software.
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
