#!/usr/bin/env python3
"""Converts the fictional statement set with the real program through both PDF engines and prints how well the
transactions match the truth: precision, recall and F1 on (date, signed amount) per statement and engine, and the
share of statements whose converted amounts add up to the printed closing minus opening balance, and whether the
program's own balance proof holds (it warns on standard error for a statement whose rows miss its printed closing
balance).

usage: statement_quality.py BUILD_DIR [--set FOLDER] [--engines MuPDF,Poppler] [--keep FOLDER]

BUILD_DIR holds the programs `quorble` and `statement_set` (any build folder of this project). Without --set the
set is written into a temporary folder first. --keep keeps every QIF file written.
"""
import argparse
import collections
import json
import os
import subprocess
import sys
import tempfile


def find_program(build_dir, name):
    for root, _dirs, files in os.walk(build_dir):
        if name in files and os.access(os.path.join(root, name), os.X_OK):
            return os.path.abspath(os.path.join(root, name))
    sys.exit("statement_quality: no program '%s' under %s" % (name, build_dir))


def cents(text):
    text = text.strip().replace(",", "")
    negative = text.startswith("-")
    whole, _, fraction = text.lstrip("+-").partition(".")
    value = int(whole or "0") * 100 + int((fraction + "00")[:2] or "0")
    return -value if negative else value


def read_qif(path):
    """(ISO date, cents) of every record of a QIF file written with the default settings."""
    records = []
    date = None
    amount = None
    try:
        with open(path, "rb") as f:
            lines = f.read().decode("latin-1").splitlines()
    except OSError:
        return records
    for line in lines:
        line = line.strip()
        if line == "^":
            if date is not None and amount is not None:
                records.append((date, amount))
            date = amount = None
        elif line.startswith("D"):
            month, day, year = line[1:].replace("'", "/").split("/")
            date = "%04d-%02d-%02d" % (int(year), int(month), int(day))
        elif line.startswith("T"):
            amount = cents(line[1:])
    return records


def convert(quorble, pdf, qif, engine, date_order, scratch):
    config = os.path.join(scratch, "config")
    os.makedirs(os.path.join(config, "Varnholt"), exist_ok=True)
    with open(os.path.join(config, "Varnholt", "Quorble.ini"), "w", encoding="utf-8") as f:
        f.write("[main]\npdflib=%s\ninputdateformat=%s\n" % (engine, date_order))
    env = dict(os.environ, XDG_CONFIG_HOME=config, HOME=scratch, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8",
               QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    try:
        run = subprocess.run([quorble, pdf, qif], env=env, cwd=scratch, capture_output=True, timeout=300)
        return run.returncode, run.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        return "timeout", ""


def score(truth, got):
    matched = sum((collections.Counter(truth) & collections.Counter(got)).values())
    precision = matched / len(got) if got else (1.0 if not truth else 0.0)
    recall = matched / len(truth) if truth else 1.0
    f1 = 2 * precision * recall / (precision + recall) if precision + recall else 0.0
    return matched, precision, recall, f1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--set", dest="set_dir")
    parser.add_argument("--engines", default="MuPDF,Poppler")
    parser.add_argument("--keep")
    args = parser.parse_args()

    quorble = find_program(args.build_dir, "quorble")
    with tempfile.TemporaryDirectory(prefix="quorble-quality-") as scratch:
        set_dir = args.set_dir
        if not set_dir:
            set_dir = os.path.join(scratch, "set")
            subprocess.run([find_program(args.build_dir, "statement_set"), set_dir], check=True)
        names = sorted(n[:-len(".truth.json")] for n in os.listdir(set_dir) if n.endswith(".truth.json"))
        engines = [e for e in args.engines.split(",") if e]

        print("%-42s %-8s %5s %5s %5s  %6s %6s %6s  %-8s %s" % ("statement", "engine", "true", "got", "hit",
                                                                 "prec", "recall", "F1", "proof", "balance"))
        totals = {e: {"truth": 0, "got": 0, "hit": 0, "exact": 0, "balanced": 0, "with_balances": 0,
                      "statements": 0, "proven": 0, "unproven": 0} for e in engines}
        for name in names:
            with open(os.path.join(set_dir, name + ".truth.json"), encoding="utf-8") as f:
                truth_file = json.load(f)
            truth = [(t["date"], cents(t["amount"])) for t in truth_file["transactions"]]
            for engine in engines:
                qif = os.path.join(args.keep or scratch, "%s.%s.qif" % (name, engine))
                if args.keep:
                    os.makedirs(args.keep, exist_ok=True)
                run_dir = tempfile.mkdtemp(dir=scratch)
                code, err = convert(quorble, os.path.join(set_dir, name + ".pdf"), qif, engine,
                               truth_file.get("dateOrder", "M/D/Y"), run_dir)
                got = read_qif(qif)
                matched, precision, recall, f1 = score(truth, got)
                balance = "-"
                t = totals[engine]
                if "opening" in truth_file:
                    t["with_balances"] += 1
                    expected = cents(truth_file["closing"]) - cents(truth_file["opening"])
                    ok = sum(a for _d, a in got) == expected
                    t["balanced"] += ok
                    balance = "adds up" if ok else "off by %.2f" % ((sum(a for _d, a in got) - expected) / 100)
                if code not in (0, 2):
                    balance += " (exit %s)" % code
                # The program warns for a statement its own printed balances do not prove. It says nothing of a
                # statement it proved nor of one whose balances it did not read, so "no warning" is not "holds".
                if "than the printed closing balance" in err:
                    proof = "fails"
                    t["unproven"] += 1
                else:
                    proof = "no warn"
                    t["proven"] += 1
                t["truth"] += len(truth)
                t["got"] += len(got)
                t["hit"] += matched
                t["statements"] += 1
                t["exact"] += matched == len(truth) == len(got)
                print("%-42s %-8s %5d %5d %5d  %6.3f %6.3f %6.3f  %-8s %s"
                      % (name, engine, len(truth), len(got), matched, precision, recall, f1, proof, balance))
        print()
        for engine in engines:
            t = totals[engine]
            precision = t["hit"] / t["got"] if t["got"] else 0.0
            recall = t["hit"] / t["truth"] if t["truth"] else 0.0
            f1 = 2 * precision * recall / (precision + recall) if precision + recall else 0.0
            print("%-8s all transactions: precision %.3f  recall %.3f  F1 %.3f;  exact statements %d of %d;  "
                  "amounts add up to closing - opening: %d of %d (%.0f%%);  balance proof: no warning %d, fails %d"
                  % (engine, precision, recall, f1, t["exact"], t["statements"], t["balanced"],
                     t["with_balances"], 100 * t["balanced"] / t["with_balances"] if t["with_balances"] else 0,
                     t["proven"], t["unproven"]))


if __name__ == "__main__":
    main()
