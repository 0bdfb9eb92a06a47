#!/usr/bin/env bash
# The manual page formats cleanly: groff warns about nothing (all warnings on),
# man renders it without a complaint, and no request shows up as text in the
# rendered page (a request glued to the end of a line, such as "back..TP").
# Another page may be given as the argument.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
PAGE=${1:-"$ROOT/dist/lumivane.6"}
status=0
warnings=$(groff -ww -man -z "$PAGE" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff -ww warns:"; echo "$warnings"; status=1
fi
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
if ! rendered=$(MANWIDTH=80 man --warnings -l "$PAGE" 2> "$errors" | col -b); then
  echo "man -l cannot render the page"; status=1
fi
if [ -s "$errors" ]; then
  echo "man -l complains:"; cat "$errors"; status=1
fi
leaked=$(grep -nE '(^|[[:space:].])\.(TH|SH|SS|TP|PP|LP|IP|HP|RS|RE|TS|TE|B|I|BR|RB|IR|RI|BI|IB|SM|SB|UR|UE|EX|EE|nf|fi|br|sp)([[:space:]]|$)' <<< "$rendered")
if [ -n "$leaked" ]; then
  echo "requests show as text in the rendered page:"; echo "$leaked"; status=1
fi
[ $status -eq 0 ] && echo "manual page: formats cleanly ($(wc -l <<< "$rendered") lines)"
exit $status
