#!/usr/bin/env bash
# The bash completions of veltrand-data, veltrand-report and veltrand-pdt, run as
# bash runs them on a Tab: each line of the table is the words typed (the last
# one being completed) and the completions offered, in a folder of one file of
# each kind. Usage: completion.sh COMPLETIONS_DIR WORK
set -uo pipefail
completions=$1 work=$2
rm -rf "$work" && mkdir -p "$work/sub" && cd "$work" || exit 1
touch a.csv b.DAT c.pdt d.png e.txt f.CRI
failed=0

# offers "EXPECTED" WORD...: the completions of the last word must be EXPECTED.
offers() {
  local expected=$1; shift
  # shellcheck source=/dev/null
  source "$completions/$1"
  local function; function=$(complete -p "$1" | sed -E 's/.*-F ([^ ]+).*/\1/')
  COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMPREPLY=()
  "$function"
  local got; got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $*: offered \"$got\", not \"$expected\""
    failed=1
  fi
}

offers "import import-prices"                       veltrand-data im
offers "a.csv sub"                                  veltrand-data import ''
offers "b.DAT sub"                                  veltrand-data import a.csv ''
offers "--seed"                                     veltrand-data generate --
offers "a.csv sub"                                  veltrand-data update b.DAT ''
offers "b.DAT sub"                                  veltrand-data update --date-format DD/MM/YYYY b.DAT a.csv ''
offers "DD/MM/YYYY MM/DD/YYYY YYYY-MM-DD"           veltrand-data import-prices --date-format ''
offers "--common --date-format --jobs"              veltrand-data import-prices --
offers "b.DAT sub"                                  veltrand-data export ''
offers "AV LN LS SP"                                veltrand-report --method ''
offers "b.DAT sub"                                  veltrand-report --data ''
offers "f.CRI sub"                                  veltrand-report --criteria ''
offers "buy criteria sell"                          veltrand-report --tag ''
offers "--backtest --by-stock"                      veltrand-report --b
offers "--help --version build list ports print render" veltrand-pdt ''
offers "c.pdt sub"                                  veltrand-pdt list ''
offers ""                                           veltrand-pdt print c.pdt ''
offers "d.png sub"                                  veltrand-pdt print c.pdt 1 ''
offers "COM1 COM2 COM3 COM4"                        veltrand-pdt print c.pdt 1 d.png C
offers "d.png sub"                                  veltrand-pdt render c.pdt 1 e.txt ''
offers "a4 letter"                                  veltrand-pdt render --paper ''
exit $failed
