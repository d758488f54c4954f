"""The difficulty curve as played: completion per attempt by level and skill, drawn against the
curve's intent (levels/curve.json), and the crowd players finish with, by level."""
import json
from collections import defaultdict

SKILL_COLOURS = {0.9: "#2E86DE", 0.6: "#27AE60", 0.35: "#E67E22", 0.15: "#C0392B"}


def read_curve(path):
    with open(path) as f:
        return {e["level"]: e for e in json.load(f)["levels"]}


def completion(runs):
    """{skill: {level: share of attempts completed}}."""
    tally = defaultdict(lambda: defaultdict(lambda: [0, 0]))
    for r in runs:
        t = tally[r["skill"]][r["level"]]
        t[0] += bool(r["completed"])
        t[1] += 1
    return {s: {lv: c / n for lv, (c, n) in sorted(per.items())} for s, per in tally.items()}


def finish_crowds(runs):
    """{level: (median, best) crowd of the completed runs}."""
    crowds = defaultdict(list)
    for r in runs:
        if r["completed"]:
            crowds[r["level"]].append(r["crowd"])
    out = {}
    for lv, c in sorted(crowds.items()):
        c.sort()
        out[lv] = (c[len(c) // 2], c[-1])
    return out


def _axes(width):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    return plt, plt.subplots(figsize=(width, 4.4), dpi=110)


def draw_completion(runs, curve, path):
    rates = completion(runs)
    levels = sorted({r["level"] for r in runs})
    plt, (fig, ax) = _axes(max(8, len(levels) * 0.13))
    for skill in sorted(rates, reverse=True):
        colour = SKILL_COLOURS.get(skill, "#555")
        xs = [lv for lv in levels if lv in curve]
        ax.plot(xs, [curve[lv]["intent"].get(f"{skill:g}", float("nan")) for lv in xs], color=colour, lw=1,
                ls="--", alpha=0.7)
        ax.plot(list(rates[skill]), list(rates[skill].values()), color=colour, lw=1.6, marker="o", ms=2.5,
                label=f"skill {skill:g}")
    for lv in levels:
        if lv in curve and curve[lv]["role"] == "peak":
            ax.axvline(lv, color="#999", lw=0.5, alpha=0.5)
    ax.set_xlim(0.5, max(levels) + 0.5)
    ax.set_ylim(-0.03, 1.05)
    ax.set_xlabel("level (grey lines: the peak of each wave)")
    ax.set_ylabel("completed per attempt")
    ax.set_title("Completion per attempt by skill (solid) against the curve's intent (dashed)")
    ax.legend(loc="lower left", fontsize=8, ncol=4)
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


def draw_crowd(runs, curve, path):
    crowds = finish_crowds(runs)
    levels = sorted(crowds)
    plt, (fig, ax) = _axes(max(8, len(levels) * 0.13))
    xs = [lv for lv in levels if lv in curve]
    ax.fill_between(xs, [curve[lv]["crowd"][0] for lv in xs], [curve[lv]["crowd"][1] for lv in xs],
                    color="#F5B041", alpha=0.25, label="the curve's band for the best crowd")
    ax.plot(levels, [crowds[lv][1] for lv in levels], color="#D35400", lw=1.6, marker="o", ms=2.5,
            label="best crowd at the finish")
    ax.plot(levels, [crowds[lv][0] for lv in levels], color="#7F8C8D", lw=1.2, label="median crowd at the finish")
    ax.set_xlim(0.5, max(levels + [1]) + 0.5)
    ax.set_ylim(0, None)
    ax.set_xlabel("level")
    ax.set_ylabel("fruits at the finish")
    ax.set_title("The crowd at the finish, by level")
    ax.legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)
