#!/usr/bin/python3
"""Helper of scripts/readme-pictures.sh: retakes the pictures the README shows of the game.

  readme_pictures.py window [NAME ...]   the window's pictures (under a virtual display)
  readme_pictures.py phone ARTIFACTS     the phone pictures from the phone test's screenshots
  readme_pictures.py list                the pictures' names and files

Each picture is played from a fresh saved-progress folder, by the autopilot or an input script,
with fixed steps, so a rerun on the same build takes the same picture. Frames that depend on
the level (its finish, its finale) are found by a headless run of the same level first.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

BIN = os.environ.get("FRUITCROWD", "build/dev/app/fruitcrowd")
HEADLESS = os.environ.get("HEADLESS", os.path.join(os.path.dirname(BIN), "fruitcrowd-headless"))
PLAY_AT_2 = {"events": [{"at": 2.0, "click": "Core:Canvas/Buttons/Play Button"}]}


def headless_events(args, script=None):
    """The game's events of a headless run: {event: first frame}."""
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "report.json")
        cmd = [HEADLESS, "--headless", *args, "--report", report]
        if "--autopilot" not in args:
            cmd += ["--frames", "3600"]
        if script:
            cmd += ["--input", script]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report, encoding="utf-8") as f:
            r = json.load(f)
    events = {}
    for e in r["events"]:
        events.setdefault(e["event"], e["frame"])
    return events


def window(out, frames, args, size=(1280, 720), script=None, shrink_to=None, overview=False):
    """One picture of the window at `size`, from a fresh saved-progress folder."""
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "shot.png")
        cmd = ["xvfb-run", "-a", "-s", f"-screen 0 {max(size[0], 1280)}x{max(size[1], 720)}x24", BIN, *args,
               "--prefs", os.path.join(tmp, "prefs"), "--width", str(size[0]), "--height", str(size[1])]
        if isinstance(script, dict):
            path = os.path.join(tmp, "input.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(script, f)
            script = path
        if script:
            cmd += ["--input", script]
        cmd += ["--overview", png] if overview else ["--screenshot", png, "--frames", str(frames)]
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        save(png, out, shrink_to)
    print(f"{out}: frame {frames}" if not overview else f"{out}: from above")


def save(png, out, shrink_to=None):
    from PIL import Image

    img = Image.open(png).convert("RGB")
    if shrink_to:
        img = img.resize(shrink_to, Image.LANCZOS)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    img.save(out, optimize=True)


def juice_pour(events):
    # The blender rises 3.4 s after the finish, tips over the cup and pours: the stream is in
    # the cup and the cup filling about six seconds after the finish.
    return events["Completed"] + 370


def picture_list():
    """name -> (file, how to take it)."""
    fixtures = "tests/fixtures/finale"

    def start_screen():
        window("render/doc/start-screen.png", 180, [])

    def running_level():
        # Level 10 coming up to its first hole.
        window("render/doc/running-level.png", 880, ["--autopilot", "--level", "10"])

    def hud_in_play():
        window("render/doc/hud-in-play.png", 300, [], script=PLAY_AT_2)

    def hud_portrait():
        window("render/doc/hud-portrait.png", 300, [], size=(585, 1266), script=PLAY_AT_2)

    def hud_complete():
        events = headless_events(["--autopilot", "--level", "1"])
        window("render/doc/hud-complete.png", juice_pour(events) + 90, ["--autopilot", "--level", "1"])

    def juice_finale():
        script = f"{fixtures}/juice-bar.json"
        window("render/doc/juice-finale.png", juice_pour(headless_events([], script)), [], script=script)

    def scale_finale():
        script = f"{fixtures}/weighing-scale.json"
        window("render/doc/scale-finale.png", headless_events([], script)["Completed"] + 60, [], script=script)

    def overviews():
        for level in range(1, 13):
            window(f"docs/img/levels/level-{level}.png", 0, ["--level", str(level)], size=(360, 360), overview=True)

    def environments():
        for level in (1, 2, 3):
            window(f"docs/img/levels/environment-{level}.png", 700, ["--autopilot", "--level", str(level)],
                   shrink_to=(640, 360))

    def finales():
        one = headless_events(["--autopilot", "--level", "1"])
        window("docs/img/levels/juice-finale.png", juice_pour(one), ["--autopilot", "--level", "1"],
               shrink_to=(640, 360))
        two = headless_events(["--autopilot", "--level", "2"])
        window("docs/img/levels/scale-finale.png", two["Completed"] + 60, ["--autopilot", "--level", "2"],
               shrink_to=(640, 360))

    def editor():
        gate = "Course/Beat 02/Ground 0 [Straight] [Forward]/Object 1 [Gate] [Single]/Gate Apple (Add)"
        with tempfile.TemporaryDirectory() as tmp:
            png = os.path.join(tmp, "editor.png")
            script = os.path.join(tmp, "editor.json")
            with open(script, "w", encoding="utf-8") as f:
                json.dump({"steps": [{"frame": 3, "clickObject": gate}, {"frame": 6, "expectSelected": gate},
                                     {"frame": 8, "key": "f"}, {"frame": 40, "screenshot": png},
                                     {"frame": 42, "close": True}]}, f)
            subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", BIN, "--edit", "Level 1",
                            "--editor-script", script], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            save(png, "render/doc/editor.png")
        print("render/doc/editor.png: the editor on Level 1, a gate picked")

    def authoring():
        # The README's walk-through: a short track built from an empty scene in a copy of the content.
        with tempfile.TemporaryDirectory() as tmp:
            mine, above = os.path.join(tmp, "my-content"), os.path.join(tmp, "overview")
            shutil.copytree("content", mine)
            os.remove(os.path.join(mine, "scenes", "Level 1.json"))
            subprocess.run([HEADLESS, "--content", mine, "--edit", "Level 1", "--new", "--script",
                            "docs/examples/short-track.edit"], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            shutil.copytree(mine, above)
            subprocess.run([HEADLESS, "--content", above, "--edit", "Level 1", "--script",
                            "docs/examples/overview-camera.edit"], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            window("docs/img/authoring-overview.png", 100, ["--content", above, "--overlay"])
            window("docs/img/authoring-play.png", 285, ["--content", mine, "--overlay"],
                   script="docs/examples/short-track-play.json")

    return {
        "start-screen": start_screen, "running-level": running_level, "hud-in-play": hud_in_play,
        "hud-portrait": hud_portrait, "hud-complete": hud_complete, "juice-finale": juice_finale,
        "scale-finale": scale_finale, "overviews": overviews, "environments": environments,
        "finales": finales, "editor": editor, "authoring": authoring,
    }


PHONE = ["phone-start", "phone-running", "phone-splash", "phone-install-hint"]


def phone(artifacts):
    """The phone test's screenshots at the page's size (390 x 844) for the README."""
    for name in PHONE:
        src = os.path.join(artifacts, f"{name}-small.png")
        if not os.path.exists(src):
            sys.exit(f"readme-pictures: no {src} (run scripts/test-web.sh first)")
        save(src, f"render/doc/{name}.png")
        print(f"render/doc/{name}.png: from the phone test")


if __name__ == "__main__":
    what = sys.argv[1] if len(sys.argv) > 1 else "window"
    if what == "window":
        pictures = picture_list()
        names = sys.argv[2:] or list(pictures)
        for n in names:
            if n not in pictures:
                sys.exit(f"readme-pictures: no picture '{n}' ({', '.join(pictures)})")
            pictures[n]()
    elif what == "phone":
        phone(sys.argv[2] if len(sys.argv) > 2 else "build/web/test-artifacts")
    elif what == "list":
        print(*picture_list(), *PHONE, sep="\n")
    else:
        sys.exit(__doc__)
