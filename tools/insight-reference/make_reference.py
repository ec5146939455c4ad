#!/usr/bin/python3
"""Reference figures for the insight statistics, computed by SciPy and statsmodels.

Writes tests/fixtures/insight_reference.json: small diaries (a factor and the levels 1-4
of the same days) with what an independent tool says of them. The test in
tests/insight/test_insight_reference.cpp holds the app's own figures against these.

    /usr/bin/python3 tools/insight-reference/make_reference.py

Needs Debian's python3-scipy and python3-statsmodels (apt-get install python3-scipy
python3-statsmodels). The diaries come from numpy's PCG64 with fixed seeds, so a new run
writes the same data; the permutation and bootstrap references are Monte-Carlo figures
from 100,000 draws and may move in their last digits between runs, far inside the test's
tolerances.

What is computed, and how:
- midranks: scipy.stats.rankdata(method="average").
- rho: scipy.stats.spearmanr (null when a side is constant).
- p: scipy.stats.permutation_test with permutation_type="pairings", the statistic |rho|
  and alternative="greater", 100,000 resamples: (1 + #{|rho*| >= |rho|}) / (1 + B), the
  app's definition. The app draws 2,000 permutations of its own, so its p is compared
  within 4 Monte-Carlo standard errors, sqrt(p (1 - p) / 2000), plus 0.002.
- thirds: the factor's sorted values cut at positions ceil(n/3) and n + 1 - ceil(n/3);
  days at or below the lower cut against days at or above the upper cut (null when the
  cuts meet or a side holds more than half the days); plain numpy means. Deterministic: compared to 1e-12.
- fall: days whose 24-h change is at most -threshold against the others.
- ci: scipy.stats.bootstrap of mean(a) - mean(b) over the two groups, each resampled
  within itself, method="percentile", 100,000 resamples. The app draws 2,000 resamples,
  so each end is compared within a tenth of the reference interval's width (at least
  0.02), plus one step of the lattice the differences of means lie on, 1 / (the larger
  group's days).
- holm: statsmodels.stats.multitest.multipletests(method="holm"). Deterministic.
"""

import json
import math
import os

import numpy as np
import scipy
import scipy.stats as st
import statsmodels
from statsmodels.stats.multitest import multipletests

RESAMPLES = 100_000
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "tests", "fixtures", "insight_reference.json")


def rho_vectorized(x, y, axis=-1):
    rx = st.rankdata(x, axis=axis)
    ry = st.rankdata(y, axis=axis)
    rx = rx - rx.mean(axis=axis, keepdims=True)
    ry = ry - ry.mean(axis=axis, keepdims=True)
    return np.abs((rx * ry).sum(axis=axis) / np.sqrt((rx * rx).sum(axis=axis) * (ry * ry).sum(axis=axis)))


def levels_from(latent):
    # Cut a latent score into levels 1..4 at its 30th, 60th and 85th percentiles.
    cuts = np.quantile(latent, [0.30, 0.60, 0.85])
    return (1 + (latent > cuts[0]) + (latent > cuts[1]) + (latent > cuts[2])).astype(float)


def thirds(x, y):
    n = len(x)
    k = -(-n // 3)
    s = np.sort(x)
    lo, hi = s[k - 1], s[n - k]
    if not lo < hi:
        return None
    a = y[x >= hi]
    b = y[x <= lo]
    if 2 * len(a) > n or 2 * len(b) > n:
        return None
    return a, b


def group_dict(a, b, rng):
    ci = st.bootstrap((a, b), lambda a, b, axis=-1: a.mean(axis=axis) - b.mean(axis=axis), vectorized=True,
                      method="percentile", n_resamples=RESAMPLES, random_state=rng).confidence_interval
    return {"n_a": int(len(a)), "n_b": int(len(b)), "mean_a": float(a.mean()), "mean_b": float(b.mean()),
            "ci": [float(ci.low), float(ci.high)]}


def case(name, x, y, rng, threshold=None):
    x = np.asarray(x, dtype=float)
    y = np.asarray(y, dtype=float)
    c = {"name": name, "x": x.tolist(), "y": y.tolist(), "midranks_x": st.rankdata(x).tolist()}
    constant = len(set(x)) < 2 or len(set(y)) < 2
    if constant:
        c["rho"] = None
        c["p"] = None
    else:
        c["rho"] = float(st.spearmanr(x, y).correlation)
        res = st.permutation_test((x, y), rho_vectorized, permutation_type="pairings", vectorized=True,
                                  n_resamples=RESAMPLES, alternative="greater", random_state=rng)
        c["p"] = float(res.pvalue)
    t = thirds(x, y)
    c["thirds"] = None if t is None else group_dict(t[0], t[1], rng)
    if threshold is not None:
        a, b = y[x <= -threshold], y[x > -threshold]
        c["fall"] = dict(group_dict(a, b, rng), threshold=threshold)
    return c


def main():
    # The diaries from one generator, the Monte-Carlo draws from another, so the data never
    # depend on how many draws a reference took.
    rng = np.random.Generator(np.random.PCG64(20240531))
    draws = np.random.Generator(np.random.PCG64(20240532))
    cases = []

    # Humidity in whole per cent, linked to the level (latent correlation 0.55), 40 days.
    u = rng.standard_normal(40)
    hum = np.clip(np.round(65 + 14 * u), 20, 100)
    lev = levels_from(0.55 * u + math.sqrt(1 - 0.55**2) * rng.standard_normal(40))
    cases.append(case("humidity_linked_40", hum, lev, draws))

    # Temperature in tenths, no link, 30 days.
    temp = np.round(12 + 6 * rng.standard_normal(30), 1)
    cases.append(case("temperature_unlinked_30", temp, levels_from(rng.standard_normal(30)), draws))

    # Pressure strongly against the level, 25 days.
    u = rng.standard_normal(25)
    pres = np.round(1013 + 9 * u, 1)
    cases.append(case("pressure_strong_negative_25", pres, levels_from(-0.9 * u + 0.3 * rng.standard_normal(25)), draws))

    # Wind with heavy ties: five values only, levels mostly 2, 20 days.
    wind = rng.choice([1.0, 2.0, 3.0, 5.0, 8.0], size=20, p=[0.3, 0.3, 0.2, 0.1, 0.1])
    lev = np.where(rng.random(20) < 0.6, 2.0, rng.choice([1.0, 3.0, 4.0], size=20))
    cases.append(case("wind_heavy_ties_20", wind, lev, draws))

    # 24-h pressure change, falls of 5 hPa or more with higher levels, 36 days.
    change = np.round(rng.normal(-1.0, 4.5, 36), 1)
    lev = levels_from(-0.5 * change / 4.5 + rng.standard_normal(36) * 0.9)
    cases.append(case("pressure_change_falls_36", change, lev, draws, threshold=5.0))

    # The level never changes: no correlation is defined.
    cases.append(case("constant_level_20", np.round(rng.normal(60, 10, 20)), np.full(20, 2.0), draws))

    holm_cases = []
    for p in ([0.01, 0.04, 0.03, 0.005, 0.5], [0.001, 0.2, 0.2, 1.0, 0.011], [0.04, 0.04, 0.04, 0.04, 0.04],
              [0.0005, 0.0105, 0.009, 0.3, 0.07], [1.0, 1.0, 1.0, 1.0, 1.0]):
        holm_cases.append({"p": p, "adjusted": multipletests(p, method="holm")[1].tolist()})

    doc = {
        "tool": f"SciPy {scipy.__version__} and statsmodels {statsmodels.__version__} (Debian python3-scipy, "
                "python3-statsmodels), numpy " + np.__version__,
        "how": "tools/insight-reference/make_reference.py: see its docstring for each figure's method and tolerance",
        "resamples": RESAMPLES,
        "cases": cases,
        "holm": holm_cases,
    }
    # One case a line: the file stays short enough to read and to diff.
    def line(v):
        return json.dumps(v, allow_nan=False)
    with open(OUT, "w") as f:
        f.write("{\n")
        for key in ("tool", "how", "resamples"):
            f.write(f" {line(key)}: {line(doc[key])},\n")
        for key in ("cases", "holm"):
            f.write(f" {line(key)}: [\n")
            f.write(",\n".join("  " + line(c) for c in doc[key]))
            f.write("\n ]" + ("," if key == "cases" else "") + "\n")
        f.write("}\n")
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
