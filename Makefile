# Thin front end over CMake; every build lives under build/.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := number_from_text item_reader whole_run reading
# The project's own builds stop at the first warning; a plain cmake build does not.
CONFIGURE = $(CMAKE) -S . -DZUNTA_WERROR=ON
# Each target installs (as root) or names the Debian packages it lacks.
NEED = sh tools/need.sh

.PHONY: all demo test test-careful test-portable sanitize bench instructions fuzz fuzz-long install uninstall package format tidy clean

all:
	$(NEED) build
	$(CONFIGURE) -B build/release -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build build/release -j $(JOBS)

demo: all
	./build/release/zunta examples/sales.csv

test:
	$(NEED) test
	$(CONFIGURE) -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNTA_TESTS=ON
	$(CMAKE) --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

# Every test once more without the quick ways of the load and the renderer.
test-careful:
	$(NEED) test
	$(CONFIGURE) -B build/careful -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNTA_TESTS=ON -DZUNTA_CAREFUL_ONLY=ON
	$(CMAKE) --build build/careful -j $(JOBS)
	cd build/careful && ctest --output-on-failure -j $(JOBS)

# Every test once more without the vector code: the plain forms alone.
test-portable:
	$(NEED) test
	$(CONFIGURE) -B build/portable -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNTA_TESTS=ON -DZUNTA_PORTABLE=ON
	$(CMAKE) --build build/portable -j $(JOBS)
	cd build/portable && ctest --output-on-failure -j $(JOBS)

sanitize:
	$(NEED) test
	$(CONFIGURE) -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZUNTA_TESTS=ON -DZUNTA_SANITIZE=ON
	$(CMAKE) --build build/sanitize -j $(JOBS)
	cd build/sanitize && ctest --output-on-failure -j $(JOBS)

bench:
	$(NEED) bench
	$(CONFIGURE) -B build/bench -DCMAKE_BUILD_TYPE=Release -DZUNTA_BENCH=ON
	$(CMAKE) --build build/bench -j $(JOBS)
	./build/bench/zunta_bench

# The largest chart's user-space instructions alone (callgrind).
instructions:
	$(NEED) bench
	$(CONFIGURE) -B build/bench -DCMAKE_BUILD_TYPE=Release -DZUNTA_BENCH=ON
	$(CMAKE) --build build/bench -j $(JOBS)
	./build/bench/zunta_bench --instructions

# The targets run at once, each for FUZZ_SECONDS, from the checked-in corpus;
# a crash, leak, sanitizer report, timeout or memory blow-up fails the run and
# leaves the input in build/fuzz/.
fuzz:
	$(NEED) fuzz
	$(CONFIGURE) -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZUNTA_FUZZ=ON
	$(CMAKE) --build build/fuzz -j $(JOBS)
	sh tools/run_fuzzers.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# An hour of each target, for a search deeper than CI's.
fuzz-long:
	$(MAKE) fuzz FUZZ_SECONDS=3600

# Notes first the folders it is about to make (the deepest first), beside
# those an install before it made, for uninstall.
install: all
	@root="$(DESTDIR)$(PREFIX)"; made=build/release/install_folders_made.txt; \
	{ cat "$$made" 2>/dev/null; \
	  while read -r folder; do \
	    path="$$root/$$folder"; \
	    while [ ! -d "$$path" ]; do echo "$$path"; path=$$(dirname "$$path"); done; \
	  done < build/release/install_folders.txt; } | sort -ru > "$$made.new" && mv "$$made.new" "$$made"
	DESTDIR="$(DESTDIR)" $(CMAKE) --install build/release --prefix "$(PREFIX)"

# Removes what the last install put in place (its list of files), then the
# folders it made, those that are empty.
uninstall:
	@test -f build/release/install_manifest.txt || { echo "nothing installed from this build"; exit 1; }
	tr '\n' '\0' < build/release/install_manifest.txt | xargs -0 rm -f
	@if [ -f build/release/install_folders_made.txt ]; then \
	  while read -r folder; do rmdir "$$folder" 2>/dev/null || true; done < build/release/install_folders_made.txt; \
	fi
	rm -f build/release/install_manifest.txt build/release/install_folders_made.txt

# A Debian package of the binary and the man page: apt install ./build/release/zunta_*.deb
package: all
	$(NEED) package
	cd build/release && cpack -G DEB

format:
	$(NEED) format
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The checks of .clang-tidy over the program's sources.
tidy:
	$(NEED) tidy
	$(CONFIGURE) -B build/tidy -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
	$(CMAKE) --build build/tidy --target zunta_cp932_table
	ls src/*/*.cpp | xargs -P $(JOBS) -n 4 clang-tidy -p build/tidy --quiet

clean:
	rm -rf build
