#!/bin/sh
# Names every product object that runs a constructor before main: library code builds no
# globals (a QString at namespace scope runs at load and in no known order). The tests, the
# benchmarks and Qt's resource objects, which register themselves that way, are left out.
command -v nm >/dev/null || { echo 'nm is not installed: SKIPPED'; exit 77; }
found=$(find "$1" -name '*.o' ! -path '*/tests/*' ! -path '*/bench/*' ! -path '*/fuzz/*' \
            ! -path '*/.rcc/*' -exec nm -A {} + 2>/dev/null | grep _GLOBAL__sub_I_ | cut -d: -f1 | sort -u)
[ -z "$found" ] && exit 0
echo "globals built before main in:"
echo "$found"
exit 1
