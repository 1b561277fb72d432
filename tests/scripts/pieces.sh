# Sourced by a long sweep, which CTest plays in pieces side by side. With KELVARA_PIECE=K/N, as tests/CMakeLists.txt
# sets it, the sweep plays its Kth case and every Nth after it; without it, every case, as by hand. Each case begins
# with `piece`, true when this run plays it (`piece || continue` in a loop); what several cases share is prepared by
# the first of them that a run plays. The sweep ends with `pieces_end`, which fails a piece that played no case, unless
# `pieces_without WHAT` told that the cases which need WHAT were left out: such a piece exits 77, which CTest shows as
# skipped.
pieces_of=${KELVARA_PIECE:-}
cases_seen=0
cases_played=0
if [[ -n $pieces_of ]]; then
    [[ $pieces_of =~ ^([1-9][0-9]*)/([1-9][0-9]*)$ ]] && ((BASH_REMATCH[1] <= BASH_REMATCH[2])) || {
        echo "FAILED: KELVARA_PIECE=$pieces_of is not K/N with K from 1 to N"
        exit 1
    }
    piece_number=${BASH_REMATCH[1]}
    piece_count=${BASH_REMATCH[2]}
fi

# piece: counts a case, and tells whether this run plays it. Call it in the sweep's own shell, not in a subshell.
piece() {
    ((++cases_seen))
    [[ -z $pieces_of ]] || (((cases_seen - piece_number) % piece_count == 0)) || return 1
    ((++cases_played))
}

pieces_left_out=""
pieces_without() {
    pieces_left_out=$1
}

pieces_end() {
    [[ -n $pieces_of ]] || return 0
    if ((cases_played == 0)) && [[ -n $pieces_left_out ]]; then
        echo "Piece $pieces_of plays none of the $cases_seen cases that run without $pieces_left_out."
        exit 77
    fi
    ((cases_played > 0)) || {
        echo "FAILED: piece $pieces_of played none of the $cases_seen cases"
        exit 1
    }
    echo "Piece $pieces_of played $cases_played of the $cases_seen cases."
}
