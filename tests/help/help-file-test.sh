#!/usr/bin/env bash
# help-file-test.sh CHM SOURCES: the compiled help file holds a page for every
# topic that the program's sources open (ShowHelpTopic("Name") opens
# Name.htm, and so does a wizard page's F1 where GetHelpTopic returns
# "Name"), with a title; every link of its pages and of its contents leads
# to a page inside it.
set -euo pipefail
chm=$1 sources=$2
folder=$(mktemp -d /tmp/help-file.XXXXXX)
trap 'rm -rf "$folder"' EXIT
extract_chmLib "$chm" "$folder" >/dev/null

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

mapfile -t topics < <({
    grep -rhoE 'ShowHelpTopic\("[^"]+"\)' "$sources" | sed -E 's/.*\("([^"]+)"\)/\1/'
    grep -rh -A2 -E '::GetHelpTopic\(\)$' "$sources" | sed -nE 's/.*return "([^"]+)";.*/\1/p'
} | sort -u)
[ "${#topics[@]}" -ge 2 ] || fail "found only ${#topics[@]} topics in $sources"
for topic in "${topics[@]}"; do
    page=$folder/$topic.htm
    if [ ! -s "$page" ]; then
        fail "no page $topic.htm for the topic \"$topic\""
    elif ! grep -qE '<title>[^<]+</title>' "$page"; then
        fail "$topic.htm has no title"
    fi
done

[ -s "$folder/Contents.hhc" ] || fail "no table of contents"
for file in "$folder"/*.htm "$folder/Contents.hhc"; do
    [ -f "$file" ] || continue
    while read -r target; do
        [ -f "$folder/$target" ] || fail "$(basename "$file") leads to $target, which the help file lacks"
    done < <(grep -oE '(href|value)="[^"#:]+\.(htm|css)"' "$file" | sed -E 's/^[a-z]+="([^"]+)"$/\1/')
done

echo "${#topics[@]} topics: ${topics[*]}"
[ "$failures" -eq 0 ]
