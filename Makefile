# Thin front end over CMake; every build lives under build/.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake
PREFIX ?= /usr/local
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := number_from_text item_reader whole_run

.PHONY: all demo test sanitize bench fuzz install format clean

all:
	$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build build/release -j $(JOBS)

demo: all
	./build/release/zunta examples/SALES.TXT

test:
	$(CMAKE) -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNTA_TESTS=ON
	$(CMAKE) --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

sanitize:
	$(CMAKE) -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZUNTA_TESTS=ON -DZUNTA_SANITIZE=ON
	$(CMAKE) --build build/sanitize -j $(JOBS)
	cd build/sanitize && ctest --output-on-failure -j $(JOBS)

bench:
	$(CMAKE) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DZUNTA_BENCH=ON
	$(CMAKE) --build build/bench -j $(JOBS)
	./build/bench/zunta_bench

# Each target runs for FUZZ_SECONDS; a crash, leak, sanitizer report, timeout or
# memory blow-up fails the run and leaves the input in build/fuzz/.
fuzz:
	$(CMAKE) -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZUNTA_FUZZ=ON
	$(CMAKE) --build build/fuzz -j $(JOBS)
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$target || exit 1; \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s"; \
	  ./build/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -max_len=8192 -print_final_stats=1 -artifact_prefix=$(CURDIR)/build/fuzz/$$target- \
	    $(CURDIR)/build/fuzz/corpus/$$target $(CURDIR)/fuzz/seeds/$$target $(CURDIR)/fuzz/regressions/$$target \
	    > build/fuzz/$$target.log 2>&1 || { tail -n 60 build/fuzz/$$target.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|Done" build/fuzz/$$target.log | head -n 2; \
	done

install: all
	DESTDIR="$(DESTDIR)" $(CMAKE) --install build/release --prefix "$(PREFIX)"

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
