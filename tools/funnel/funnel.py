#!/usr/bin/env python3
"""Draws the level funnel from the collector's database: per level, the players who started,
completed and failed it, with the drop-off from one level to the next highlighted.

    funnel.py --db events.db --png funnel.png [--html funnel.html]
"""
import argparse
import html
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "collector"))
import collector  # noqa: E402

DROP_WARN = 0.2  # a fall of a fifth or more of the players is marked in red


def read_funnel(db):
    return collector.run_sync(lambda store: store.funnel(), db)


def drop_offs(funnel):
    """(from level, to level, share of the players who completed `from` and never started `to`)."""
    out = []
    for a, b in zip(funnel, funnel[1:]):
        if a["completed"]:
            out.append((a["level"], b["level"], max(0.0, 1 - b["started"] / a["completed"])))
    return out


def draw_png(funnel, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    levels = [f["level"] for f in funnel]
    x = range(len(levels))
    w = 0.27
    fig, ax = plt.subplots(figsize=(max(6, len(levels) * 0.9), 4.2), dpi=110)
    ax.bar([i - w for i in x], [f["started"] for f in funnel], w, label="started", color="#4C9BE8")
    ax.bar(list(x), [f["completed"] for f in funnel], w, label="completed", color="#5DBB63")
    ax.bar([i + w for i in x], [f["failed"] for f in funnel], w, label="failed", color="#E8684C")
    top = max([f["started"] for f in funnel] + [1])
    for (a, b, share), i in zip(drop_offs(funnel), x):
        bad = share >= DROP_WARN
        ax.annotate(f"-{share:.0%}", xy=(i + 0.5, top * 1.03), ha="center", fontsize=8,
                    color="#C0392B" if bad else "#888", fontweight="bold" if bad else "normal")
        if bad:
            ax.axvspan(i + 0.5 - 0.08, i + 0.5 + 0.08, color="#C0392B", alpha=0.15)
    for f, i in zip(funnel, x):
        if f["medianAttemptsToComplete"] is not None:
            ax.text(i, -top * 0.09, f"median {f['medianAttemptsToComplete']:g} " + ("try" if f["medianAttemptsToComplete"] == 1 else "tries"), ha="center", fontsize=7, color="#555")
    ax.set_xticks(list(x))
    ax.set_xticklabels([f"Level {lv}" for lv in levels], rotation=0, fontsize=8)
    ax.set_ylim(-top * 0.14, top * 1.12)
    ax.set_ylabel("players")
    ax.set_title("Level funnel: players per level; between levels, the share who did not go on")
    ax.legend(loc="upper right", fontsize=8, bbox_to_anchor=(1, 0.93))
    ax.spines[["top", "right"]].set_visible(False)
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


def write_html(funnel, png, path):
    rows = "".join(
        f"<tr><td>Level {f['level']}</td><td>{f['started']}</td><td>{f['completed']}</td><td>{f['failed']}</td>"
        f"<td>{'' if f['medianAttemptsToComplete'] is None else f['medianAttemptsToComplete']}</td></tr>"
        for f in funnel)
    drops = "".join(
        f"<li class='{'bad' if s >= DROP_WARN else ''}'>Level {a} &rarr; {b}: {s:.0%} of those who completed "
        f"level {a} never started level {b}</li>" for a, b, s in drop_offs(funnel))
    img = html.escape(os.path.relpath(png, os.path.dirname(os.path.abspath(path))))
    page = f"""<!doctype html><meta charset="utf-8"><title>Level funnel</title>
<style>body{{font-family:sans-serif;margin:2em}} td,th{{padding:.2em .8em;text-align:right}}
.bad{{color:#C0392B;font-weight:bold}}</style>
<h1>Level funnel</h1><img src="{img}" alt="level funnel chart">
<table><tr><th>level</th><th>started</th><th>completed</th><th>failed</th><th>median tries</th></tr>{rows}</table>
<h2>Drop-off between levels</h2><ul>{drops}</ul>
"""
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--db", required=True, help="the collector's SQLite file or PostgreSQL connection string")
    p.add_argument("--png", required=True)
    p.add_argument("--html")
    a = p.parse_args(argv)
    if not collector.is_postgres(a.db) and not os.path.exists(a.db):
        print(f"funnel: no database at {a.db}", file=sys.stderr)
        return 1
    funnel = read_funnel(a.db)
    if not funnel:
        print(f"funnel: {collector.describe_db(a.db)} holds no level events yet", file=sys.stderr)
        return 1
    draw_png(funnel, a.png)
    if a.html:
        write_html(funnel, a.png, a.html)
    print(f"funnel: {len(funnel)} levels drawn to {a.png}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
