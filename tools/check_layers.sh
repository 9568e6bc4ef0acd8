#!/usr/bin/env bash
# The folder layers of src/: a header includes only its own layer or a lower one, nothing in src/ includes
# tools/, and only the engine includes the platform libraries. Prints each breach and fails if there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}/src"
layers=(engine core net resources ui world player combat systems windows desktop)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

breaches=0
while IFS=: read -r file line text; do
    top=${file%%/*}
    inc=${text#*\"}
    inc=${inc%%/*}
    [[ -v rank[$top] ]] || continue
    if [[ $inc == tools ]]; then
        echo "$file:$line: includes tools/: $text"
        breaches=$((breaches + 1))
    elif [[ $file == *.h && -v rank[$inc] ]] && ((rank[$inc] > rank[$top])); then
        echo "$file:$line: a header includes a higher layer: $text"
        breaches=$((breaches + 1))
    fi
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^\s*#\s*include\s+"[a-z_]+/' -- *)

while IFS=: read -r file line text; do
    [[ $file == engine/* ]] && continue
    echo "$file:$line: only the engine includes platform libraries: $text"
    breaches=$((breaches + 1))
done < <(grep -rn --include='*.h' --include='*.cpp' -E \
    '^\s*#\s*include\s+[<"](SDL|GL/|GLES|glad|btBullet|Bullet|LinearMath|BulletCollision|BulletDynamics|ft2build|freetype|AL/|al\.h|alc\.h)' -- * || true)

((breaches == 0)) && echo "layers hold" || exit 1
