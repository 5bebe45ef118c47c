#!/usr/bin/env bash
# The core links only Qt Core: fail when a core source includes a Gui, Widgets or Network header.
set -euo pipefail
cd "$(dirname "$0")/.."

core_dirs=(src/base src/model src/recognition src/readers src/pdf src/output src/app src/i18n)
hits=$(grep -rnE '#\s*include\s*[<"](QtGui|QtWidgets|QtNetwork|QWidget|QApplication|QMessageBox|QGuiApplication|QNetwork[A-Za-z]*|QDialog|QMainWindow|QPixmap|QImage|QColor|QFont)[/>".]' \
    "${core_dirs[@]}" --include='*.h' --include='*.cpp' | grep -vE '^src/(app|i18n)/forms/' || true)
if [ -n "$hits" ]; then
    echo "Core sources must not include Gui, Widgets or Network headers:"
    echo "$hits"
    exit 1
fi

# The rooms' order: base/ (settings, identity) sits below app/, i18n/ and update/ and uses none of them, and
# i18n/ and update/ (their windows included) take nothing from app/.
layer_hits=$(grep -rnE '#\s*include\s*"(app|i18n|update)/' src/base --include='*.h' --include='*.cpp' || true)
layer_hits+=$(grep -rnE '#\s*include\s*"app/' src/i18n src/update --include='*.h' --include='*.cpp' || true)
if [ -n "$layer_hits" ]; then
    echo "base/ must not include app/, i18n/ or update/; i18n/ and update/ must not include app/:"
    echo "$layer_hits"
    exit 1
fi
