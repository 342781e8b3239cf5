#!/bin/sh
# Every folder includes only the layers below it: the platform nothing of the suite, the suite
# nothing of the screens and the tool built over it, the two screens nothing of each other.
# One rule a line: the folders, a colon, the folders they may not include.
cd "$1" || exit 1
status=0
while IFS=: read -r folders above; do
    pattern=$(echo $above | tr ' ' '|')
    found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)/" $folders)
    if [ -n "$found" ]; then
        echo "$folders may not include $above:"
        echo "$found"
        status=1
    fi
done <<'RULES'
platform: suite lists module settings record view pages dialogs controls admin setup
suite: lists module settings record view pages dialogs controls admin setup
lists: module settings record view pages dialogs controls admin setup
module settings record view pages dialogs controls: lists admin setup
RULES
exit $status
