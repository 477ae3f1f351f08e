#!/usr/bin/env bash
# The checks beyond the normal build and tests (scripts/test.sh runs them
# after its own): the whole test suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, clang-tidy and cppcheck over src/, each fuzz
# target for a bounded time, the real window under Xvfb, the Debian
# package installed into a scratch root and played from there, and the web
# page in headless Chromium.
#
#   scripts/ci-extra.sh [step...]   steps: sanitize analyse fuzz e2e package web
#                                   (default: all of them)
# FUZZ_SECONDS sets each fuzzer's time (default 60). Expects the normal
# build in build/ (the e2e step uses it) and scripts/setup.sh --test done.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(sanitize analyse fuzz e2e package web)
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

sanitize() {
    echo "=== the test suite with AddressSanitizer and UndefinedBehaviorSanitizer"
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROTORCAVE_SANITIZE=ON \
        -DROTORCAVE_BENCH=OFF >/dev/null
    cmake --build build-asan -j"$jobs"
    ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600
}

analyse() {
    echo "=== clang-tidy over src/ (.clang-tidy)"
    # The compile commands of the normal build; the web host is built by
    # emscripten only (the web step, with the same warnings).
    find src -name '*.cpp' ! -name 'web_host.cpp' | sort | xargs -P"$jobs" -n4 clang-tidy -p build --quiet
    echo "=== cppcheck over src/ (.cppcheck-suppressions)"
    cppcheck --enable=warning,performance,portability --std=c++20 --inline-suppr --quiet \
        -I src --suppressions-list=.cppcheck-suppressions --error-exitcode=1 src
}

fuzz() {
    echo "=== fuzzing, ${FUZZ_SECONDS:-60} s a target"
    CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROTORCAVE_FUZZ=ON \
        -DROTORCAVE_SANITIZE=ON -DROTORCAVE_BENCH=OFF \
        -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
    local targets=(load_image enemy_file level_names demo_file settings command_line)
    cmake --build build-fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}"
    # They run side by side (each uses one core): a fault in any of them
    # fails the step once all have finished.
    local target failed=0
    for target in "${targets[@]}"; do
        # New inputs go to a scratch corpus; the checked-in seeds stay as
        # they are. A crash, a hang (-timeout), a leak or any sanitizer
        # report stops the fuzzer with an error and leaves the input in
        # build-fuzz/findings-<target>/ as crash-*, timeout-* or leak-*.
        mkdir -p "build-fuzz/corpus-$target" "build-fuzz/findings-$target"
        (cd build-fuzz && "./tests/fuzz/fuzz_$target" -max_total_time="${FUZZ_SECONDS:-60}" \
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="findings-$target/" \
            "corpus-$target" "../tests/fuzz/corpus/$target") >"build-fuzz/fuzz-$target.log" 2>&1 &
    done
    local pids
    pids=$(jobs -p)
    for pid in $pids; do wait "$pid" || failed=1; done
    for target in "${targets[@]}"; do
        local log=build-fuzz/fuzz-$target.log
        if grep -q -E '^#[0-9]+.*DONE' "$log" && ! ls "build-fuzz/findings-$target"/* >/dev/null 2>&1; then
            echo "fuzz_$target: $(grep -E '^#[0-9]+.*DONE' "$log" | tail -1)"
        else
            tail -n 60 "$log"
            echo "fuzz_$target found a fault: the input is in build-fuzz/findings-$target/"
            failed=1
        fi
    done
    return "$failed"
}

e2e() {
    echo "=== the real window under Xvfb"
    cmake --build build -j"$jobs" --target rotorcave gamedata e2e_probe e2e_close_window golden_demos
    tests/e2e/run_e2e.sh build build/e2e-artifacts
    echo "=== the window's own cases again on the accelerated renderer's path"
    ROTORCAVE_PRESENT=renderer \
        tests/e2e/run_e2e.sh build build/e2e-artifacts-renderer tests/e2e/window_cases.sh
}

package() {
    echo "=== the Debian package, unpacked into a scratch root and played from there"
    scripts/package.sh build-package
    local root
    root=$(mktemp -d /tmp/rotorcave-root-XXXXXX)
    # No system change: the files only, where dpkg would put them.
    dpkg -x build-package/rotorcave_*_amd64.deb "$root"
    "$root/usr/games/rotorcave" --version
    desktop-file-validate "$root/usr/share/applications/rotorcave.desktop"
    appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
    cmake --build build -j"$jobs" --target gamedata e2e_probe e2e_close_window
    local code=0
    # The package's build tree is one of the places the program looks for
    # its data and fonts: out of the way, only the unpacked ones are left.
    mv build-package/data build-package/data.aside
    E2E_GAME="$root/usr/games/rotorcave" tests/e2e/run_e2e.sh build build/e2e-package-artifacts \
        tests/e2e/installed_cases.sh || code=$?
    mv build-package/data.aside build-package/data
    rm -rf "$root"
    return "$code"
}

web() {
    echo "=== the web page in headless Chromium"
    cmake --build build -j"$jobs" --target gamedata icons e2e_probe golden_demos
    scripts/web.sh --build
    # puppeteer-core as the lock file pins it; it brings no browser.
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    node tests/web/run_web.mjs build-web build build-web/web-artifacts
}

for step in "${steps[@]}"; do
    "$step"
done
echo "=== ci-extra: all passed"
