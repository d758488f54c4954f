#!/usr/bin/python3
"""Helper of scripts/look-sheet.sh: finds the frames worth a picture in each level and lays the
pictures out as before/after sheets.

  look_sheet.py frames BIN LEVEL      prints "START GATE FINALE" frame numbers of the level as
                                      the autopilot plays it (BIN: the headless game binary)
  look_sheet.py record BIN WORK LEVEL...
                                      records the autopilot's run of each level on an upright
                                      phone's screen (1170 x 2532) up to its finale into WORK and
                                      writes WORK/jobs.json, the pictures to take of them
  look_sheet.py sheet DIR [--no-rows]  builds DIR/level-N.jpg (before above after; not with
                                      --no-rows) and DIR/sheet.jpg (every level) from DIR/before
                                      and DIR/after
  look_sheet.py shrink PNG JPG [WIDTH]  a picture as a JPEG for the repository (640 wide, or
                                      WIDTH; an upright one 780 high)
"""
import json
import os
import re
import subprocess
import sys
import tempfile

SHOTS = ("start", "gate", "finale")
CAPTIONS = {"start": "start", "gate": "after the first multiply gate", "finale": "finale"}


def first_gate_distance(level):
    """Distance along the track of the level's first multiply gate (its first gate when it has none)."""
    with open(f"levels/Level {level}.edit", encoding="utf-8") as f:
        text = f.read()
    start = float(re.search(r"Course:SplineTrackObjectPlacer\.startDistance=([0-9.]+)", text).group(1))
    gap = float(re.search(r"Course:SplineTrackObjectPlacer\.gap=([0-9.]+)", text).group(1))
    beats = re.findall(r"^# Course/Beat (\d+): (.*)$", text, re.M)
    beat = next((b for b, what in beats if "Multiply" in what), None)
    if beat is None:
        beat = next(b for b, what in beats if "gate" in what)
    return start + gap * (int(beat) - 1)


PHONE = ("--width", "1170", "--height", "2532")  # 390 x 844 at pixel ratio 3


def frames(binary, level, screen=()):
    gate_at = first_gate_distance(level)
    probes = [{"at": round(i * 0.05, 2), "object": f"Level {level}:Player",
               "component": "SplineTrackPlayerMover", "field": "currentDistance"} for i in range(2000)]
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "probes.json")
        report = os.path.join(tmp, "report.json")
        with open(script, "w", encoding="utf-8") as f:
            json.dump({"probes": probes}, f)
        subprocess.run([binary, "--headless", "--autopilot", "--level", str(level), *screen, "--input", script,
                        "--report", report], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report, encoding="utf-8") as f:
            r = json.load(f)
    events = {e["event"]: e["frame"] for e in reversed(r["events"])}
    started = events["Started"]
    # Just past the gate: its pop-up rises over the crowd.
    gate = next(p["frame"] for p in r["probes"] if p["value"] is not None and p["value"] >= gate_at + 4)
    ended = events.get("Completed", events.get("Failed", r["frames"] - 60))
    juice = r.get("autopilot", {}).get("juiceColor") is not None
    # The juice pours about five seconds after the line; the scale shows its grade at once.
    finale = ended + (330 if juice else 60)
    return started + 40, gate + 20, min(finale, r["frames"] - 1)


def record(binary, work, levels):
    """Each level's autopilot run on an upright phone, recorded for the phone build to play back."""
    jobs = []
    for level in levels:
        start, gate, finale = frames(binary, level, PHONE)
        run = os.path.join(work, f"run-{level}.json")
        subprocess.run([binary, "--headless", "--autopilot", "--level", str(level), *PHONE, "--frames",
                        str(finale + 30), "--record-input", run, "--report", os.devnull], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        jobs.append({"level": level, "run": run,
                     "shots": [{"name": n, "frame": f} for n, f in zip(SHOTS, (start, gate, finale))]})
    with open(os.path.join(work, "jobs.json"), "w", encoding="utf-8") as f:
        json.dump(jobs, f)


def sheet(folder, rows_too=True):
    from PIL import Image, ImageDraw, ImageFont

    font_path = "content/fonts/DejaVuSans.ttf"
    big = ImageFont.truetype(font_path, 22)
    small = ImageFont.truetype(font_path, 15)
    cw, ch = 400, 225
    # Upright pictures (a phone held upright) get tall cells.
    for side in ("after", "before"):
        first = os.path.join(folder, side, "level-1-start.jpg")
        if os.path.exists(first):
            w, h = Image.open(first).size
            if h > w:
                cw, ch = 200, round(200 * h / w)
            break
    label_w, head_h = 112, 30
    captions = dict(CAPTIONS)
    if cw < 300:  # narrow upright cells: a caption that fits
        small = ImageFont.truetype(font_path, 12)
        captions["gate"] = "after first multiply gate"
    levels = sorted({int(m.group(1)) for side in ("before", "after") if os.path.isdir(os.path.join(folder, side))
                     for n in os.listdir(os.path.join(folder, side))
                     if (m := re.match(r"level-(\d+)-start\.jpg$", n))})
    sides = [side for side in ("before", "after") if os.path.isdir(os.path.join(folder, side))]
    rows = []
    for level in levels:
        img = Image.new("RGB", (label_w + 3 * cw, head_h + len(sides) * ch), (24, 24, 28))
        d = ImageDraw.Draw(img)
        d.text((8, 4), f"Level {level}", font=big, fill=(255, 255, 255))
        for i, shot in enumerate(SHOTS):
            d.text((label_w + i * cw + 8, 8), captions[shot], font=small, fill=(200, 200, 200))
        for j, side in enumerate(sides):
            d.text((8, head_h + j * ch + ch // 2 - 10), side, font=big, fill=(255, 220, 120))
            for i, shot in enumerate(SHOTS):
                path = os.path.join(folder, side, f"level-{level}-{shot}.jpg")
                if os.path.exists(path):
                    pic = Image.open(path).convert("RGB").resize((cw - 4, ch - 4), Image.LANCZOS)
                    img.paste(pic, (label_w + i * cw + 2, head_h + j * ch + 2))
        if rows_too:
            img.save(os.path.join(folder, f"level-{level}.jpg"), quality=85)
        rows.append(img)
    if rows:
        scale = 0.5
        w, h = int(rows[0].width * scale), int(rows[0].height * scale)
        all_img = Image.new("RGB", (w * 2, h * ((len(rows) + 1) // 2)), (24, 24, 28))
        for k, row in enumerate(rows):
            all_img.paste(row.resize((w, h), Image.LANCZOS), ((k % 2) * w, (k // 2) * h))
        all_img.save(os.path.join(folder, "sheet.jpg"), quality=85)


def shrink(src, dst, width=640):
    """A window's PNG as a 640 x 360 (or upright 360 x 780) JPEG for the repository; smaller ones
    (a sheet of many levels) a little more compressed."""
    from PIL import Image

    img = Image.open(src).convert("RGB")
    scale = width / img.width if img.width > img.height else 780 / img.height
    quality = 88 if width >= 640 else 80
    img.resize((round(img.width * scale), round(img.height * scale)), Image.LANCZOS).save(dst, quality=quality)


if __name__ == "__main__":
    if sys.argv[1] == "frames":
        print(*frames(sys.argv[2], int(sys.argv[3])))
    elif sys.argv[1] == "record":
        record(sys.argv[2], sys.argv[3], [int(n) for n in sys.argv[4:]])
    elif sys.argv[1] == "sheet":
        sheet(sys.argv[2], "--no-rows" not in sys.argv[3:])
    elif sys.argv[1] == "shrink":
        shrink(sys.argv[2], sys.argv[3], *(int(w) for w in sys.argv[4:5]))
    else:
        sys.exit(__doc__)
