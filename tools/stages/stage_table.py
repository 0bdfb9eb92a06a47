"""One derived column of assets/stages/stages.csv: compare it with a rule, or rewrite it.

Used by time_limits.py and stars.py, whose columns follow from measured facts (the replays'
clear frames, the measured clear rates) rather than from hand edits.
"""
import csv
import io
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TABLE = os.path.join(ROOT, "assets", "stages", "stages.csv")


def derive_column(column, want, explain, check):
    """Brings `column` in line with want(stage) and returns the exit status.

    want(stage) gives the value the rule asks for, None to leave the row alone, or a text that
    names a problem. explain(stage, have, wanted) words a difference. With `check` only the
    differences and problems are printed (status 1 when there are any); otherwise the column
    is rewritten and problems alone make the status 1.
    """
    with open(TABLE, newline="") as f:
        rows = list(csv.DictReader(f))
    problems, changed = [], []
    for row in rows:
        no = int(row["stage"])
        wanted = want(no)
        if wanted is None:
            continue
        if isinstance(wanted, str):
            problems.append("stage %d: %s" % (no, wanted))
        elif int(row[column]) != wanted:
            changed.append(explain(no, row[column], wanted))
            row[column] = str(wanted)
    if check:
        print("\n".join(problems + changed) or "%s: all %d rows follow the rule" % (column, len(rows)))
        return 1 if problems or changed else 0
    out = io.StringIO()
    writer = csv.DictWriter(out, fieldnames=list(rows[0].keys()), lineterminator="\n")
    writer.writeheader()
    writer.writerows(rows)
    with open(TABLE, "w", newline="") as f:
        f.write(out.getvalue())
    print("\n".join(problems + ["%s: %d changed" % (column, len(changed))]))
    return 1 if problems else 0
