"""The market-data callbacks: the dicts every hook receives, null records, library text, and the
trampoline rules (what an override sees, and what happens when it fails)."""
import inspect

import pytest

import qxmarket
from qxtest import drain, error_record, extreme, filled, next_event
from records import market as M

SPI = "CQXMarketDataSpi::"
BY_KIND = {kind: [c for c in M.CALLBACKS if c[2] == kind] for kind in ("none", "int", "error", "data", "push")}
RECORD_CALLBACKS = BY_KIND["data"] + BY_KIND["push"]


def ids(callbacks):
    return [c[0] for c in callbacks]


def fire_record(md, api, callback, kind, rec, err=None, reqid=9, last=True):
    """Fires a data or push callback with `rec` and returns the hook's arguments."""
    md.fire(SPI + callback, rec=rec, err=err, reqid=reqid, last=last)
    hook, args = next_event(api)
    assert hook == "o" + callback[1:]
    return args


@pytest.mark.parametrize("callback, hook, kind, cls", RECORD_CALLBACKS, ids=ids(RECORD_CALLBACKS))
@pytest.mark.parametrize("make", [
    pytest.param(lambda cls: filled(cls, seed=2), id="distinct values, text to full width"),
    pytest.param(lambda cls: filled(cls, seed=4, full=False), id="distinct values, text ended by zero"),
    pytest.param(lambda cls: extreme(cls, high=False), id="low edges"),
    pytest.param(lambda cls: extreme(cls, high=True), id="high edges"),
])
def test_record_becomes_the_data_dict_with_keys_in_record_order(md, mkt, callback, hook, kind, cls, make):
    rec, expected = make(cls)
    err = error_record(M.CMarketRspInfoField, -5, b"rejected")
    args = fire_record(md, mkt, callback, kind, rec, err, reqid=-12, last=False)
    if kind == "push":
        assert len(args) == 1  # the data dict alone
    else:
        assert args[1:] == ({"ErrorID": -5, "ErrorMsg": "rejected"}, -12, False)
    data = args[0]
    assert data == expected
    assert list(data) == [name for name, _ in cls._fields_]
    assert all(type(data[k]) is type(v) for k, v in expected.items())


@pytest.mark.parametrize("callback, hook, kind, cls", RECORD_CALLBACKS, ids=ids(RECORD_CALLBACKS))
def test_null_records_give_empty_dicts(md, mkt, callback, hook, kind, cls):
    args = fire_record(md, mkt, callback, kind, None, None, reqid=3, last=True)
    assert args == (({},) if kind == "push" else ({}, {}, 3, True))


@pytest.mark.parametrize("callback, hook, kind, cls", BY_KIND["error"], ids=ids(BY_KIND["error"]))
@pytest.mark.parametrize("err, expected", [
    (None, {}),
    (error_record(M.CMarketRspInfoField, 0, b""), {"ErrorID": 0, "ErrorMsg": ""}),
    (error_record(M.CMarketRspInfoField, -2**31, b"m" * 256), {"ErrorID": -2**31, "ErrorMsg": "m" * 256}),
    (error_record(M.CMarketRspInfoField, 2**31 - 1, "\u884c\u60c5".encode()), {"ErrorID": 2**31 - 1,
                                                                               "ErrorMsg": "\u884c\u60c5"}),
])
def test_error_callbacks_pass_the_error_dict_reqid_and_last(md, mkt, callback, hook, kind, cls, err, expected):
    md.fire(SPI + callback, err=err, reqid=41, last=False)
    got = next_event(mkt)
    assert got == (hook, (expected, 41, False))
    assert list(got[1][0]) == list(expected)


@pytest.mark.parametrize("callback, hook, kind, cls", BY_KIND["none"] + BY_KIND["int"],
                         ids=ids(BY_KIND["none"] + BY_KIND["int"]))
@pytest.mark.parametrize("value", [7, -1, 2**31 - 1])
def test_connection_callbacks_pass_their_int(md, mkt, callback, hook, kind, cls, value):
    md.fire(SPI + callback, reqid=value)
    assert next_event(mkt) == (hook, () if kind == "none" else (value,))


def test_quote_and_deal_spell_their_time_stamps_differently(md, mkt):
    quote, _ = filled(M.CMarketRtnMarketDataField)
    deal, _ = filled(M.CMarketRtnDealDataField)
    stats, _ = filled(M.CMarketRtnStatisticsDataField)
    q = fire_record(md, mkt, "OnRtnMarketData", "push", quote)[0]
    d = fire_record(md, mkt, "OnRtnDealData", "push", deal)[0]
    s = fire_record(md, mkt, "OnRtnStatisticsData", "push", stats)[0]
    assert "DataTimestamp" in q and "DateTimestamp" not in q
    assert "DateTimestamp" in d and "DataTimestamp" not in d
    assert "DateTimestamp" in s and "DataTimestamp" not in s
    keys = list(q)
    assert (keys[0], keys[16], keys[-1]) == ("ExchangeCode", "BuyPrice2", "PreSettlementPrice")
    assert keys[keys.index("TradeDay") + 1] == "BuyPrice6"


@pytest.mark.parametrize("byte", [0x00, 0x42, 0x7F, 0x80, 0xB0, 0xFF])
def test_one_character_fields_give_the_byte_as_one_code_point(md, mkt, byte):
    rec = M.CMarketRspMarketDataField(MarketType=bytes([byte]), SubscMode=b"\x00", ExchangeCode=b"CME")
    data = fire_record(md, mkt, "OnRspMarketData", "data", rec)[0]
    assert data == {"MarketType": chr(byte), "SubscMode": "\x00", "ExchangeCode": "CME"}


def test_long_texts_arrive_whole(md, mkt):
    rec = M.CMarketRtnBrokerDataField(BrokerData=b"z" * 3000)
    assert fire_record(md, mkt, "OnRtnBrokerData", "data", rec)[0] == {"BrokerData": "z" * 3000}
    deal = M.CMarketRtnDealDataField(Extends=b"e" * 400)
    assert fire_record(md, mkt, "OnRtnDealData", "push", deal)[0]["Extends"] == "e" * 400


def test_utf8_cut_by_the_field_width_stays_utf8(md, mkt):
    text = "\u7ecf" * 2000  # three bytes each: the 4096-byte field ends one byte into a character
    raw = text.encode()[:4096]
    data = fire_record(md, mkt, "OnRtnBrokerData", "data", raw)[0]
    assert data == {"BrokerData": text[:1365] + "\ufffd"}


@pytest.mark.parametrize("raw, text", [
    ("\u884c\u60c5".encode(), "\u884c\u60c5"),  # UTF-8 passes unchanged
    (b"\xd6\xd0\xce\xc4", "\u4e2d\u6587"),      # GBK is decoded
    (b"abc\xd6", "abc\ufffd"),                  # a lead byte without its pair
    (b"\xff\xfe", "\ufffd\ufffd"),              # neither UTF-8 nor GBK
    (b"\x80", "\u20ac"),                        # the one single byte GBK defines above 0x7F
])
def test_text_that_is_not_utf8_is_read_leniently_and_the_hook_is_called(md, mkt, raw, text):
    rec = M.CMarketRtnTradeDateField(TradeDate=b"20250102", TradeProduct=raw)
    err = error_record(M.CMarketRspInfoField, 1, raw)
    args = fire_record(md, mkt, "OnRtnTradeDate", "data", rec, err)
    assert args[0] == {"TradeDate": "20250102", "TradeProduct": text}
    assert args[1] == {"ErrorID": 1, "ErrorMsg": text}


# ---- trampolines ----------------------------------------------------------------------------

def where(fn):
    """The traceback line the binding layer prints for an exception raised in `fn`."""
    code = fn.__code__
    lines, first = inspect.getsourcelines(fn)
    raise_line = first + next(i for i, line in enumerate(lines) if "raise " in line)
    return f"  {code.co_filename}({raise_line}): {code.co_name}\n"


class Failing(qxmarket.MarketApi):
    def __init__(self):
        super().__init__()
        self.seen = []

    def onRspUserLogin(self, error, reqid, last):
        self.seen.append(reqid)
        raise ValueError(f"bad login {reqid}")

    def onRtnSnapData(self, data, error):  # one argument too many for a push
        self.seen.append("never")

    def onRtnDealData(self, data):
        raise KeyboardInterrupt("stop")

    def onRtnStatisticsData(self, data):
        raise SystemExit(3)

    onRtnTradeDate = 5  # not callable


def test_an_override_that_raises_is_printed_and_the_next_callback_arrives(md, capfd):
    api = Failing()
    api.createMarketApi(False)
    try:
        md.fire(SPI + "OnRspUserLogin", reqid=1)
        md.fire(SPI + "OnRspUserLogin", reqid=2)
        md.wait_idle()
        assert api.seen == [1, 2]
        out = capfd.readouterr().out
        trace = where(Failing.onRspUserLogin)
        assert out == "".join(f"ValueError: bad login {i}\n\nAt:\n{trace}\n" for i in (1, 2))
    finally:
        api.exit()


@pytest.mark.parametrize("callback, printed", [
    ("OnRtnSnapData", "TypeError: Failing.onRtnSnapData() missing 1 required positional argument: 'error'\n"),
    ("OnRtnDealData", "KeyboardInterrupt: stop\n\nAt:\n" + where(Failing.onRtnDealData) + "\n"),
    ("OnRtnStatisticsData", "SystemExit: 3\n\nAt:\n" + where(Failing.onRtnStatisticsData) + "\n"),
    ("OnRtnTradeDate", "Object of type 'int' is not an instance of 'function'\n"),
])
def test_failures_in_a_hook_print_one_description_and_the_process_goes_on(md, capfd, callback, printed):
    api = Failing()
    api.createMarketApi(False)
    try:
        md.fire(SPI + callback)
        md.wait_idle()
        assert capfd.readouterr().out == printed
        assert api.seen == []
        md.fire(SPI + "OnRspUserLogin", reqid=3)
        md.wait_idle()
        assert api.seen == [3]
    finally:
        api.exit()


def test_an_override_called_from_python_prints_its_error_and_returns_none(capfd):
    api = Failing()
    # The class's own hook method reaches the override through the trampoline.
    assert qxmarket.MarketApi.onRspUserLogin(api, {}, 4, True) is None
    assert api.seen == [4]
    assert capfd.readouterr().out.startswith("ValueError: bad login 4\n\nAt:\n")


class OnlyTradeDate(qxmarket.MarketApi):
    def __init__(self):
        super().__init__()
        self.got = []

    def onRtnTradeDate(self, data, error, reqid, last):
        self.got.append((data, error, reqid, last))
        # The base hook does nothing and does not come back here.
        assert super().onRtnTradeDate(data, error, reqid, last) is None
        return "ignored"


def test_a_subclass_gets_only_what_it_overrides(md, capfd):
    api = OnlyTradeDate()
    api.createMarketApi(False)
    try:
        for callback, _, _, _ in M.CALLBACKS:
            md.fire(SPI + callback, reqid=8)
        md.wait_idle()
        assert api.got == [({}, {}, 8, True)]
        assert capfd.readouterr().out == ""
    finally:
        api.exit()


def test_a_plain_instance_takes_every_callback_quietly(md, capfd):
    api = qxmarket.MarketApi()
    api.createMarketApi(False)
    try:
        for callback, _, kind, cls in M.CALLBACKS:
            rec = filled(cls)[0] if cls else None
            md.fire(SPI + callback, rec=rec, err=error_record(M.CMarketRspInfoField, 1, b"x"))
        md.wait_idle()
        assert capfd.readouterr().out == ""
    finally:
        api.exit()


def test_synchronous_callbacks_inside_a_request_reenter_on_the_same_thread(md, mkt):
    md.set_sync(True)
    assert mkt.reqUserLogin({"UserId": "u", "UserPwd": "p"}, 6) is True
    # Delivered inside the call, before it returned.
    got = drain(mkt)
    assert [hook for hook, _ in got] == ["onRspUserLogin", "onRtnTradeDate"]
    assert got[0][1] == ({"ErrorID": 0, "ErrorMsg": ""}, 6, True)
