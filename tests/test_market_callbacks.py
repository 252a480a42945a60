"""The market-data callbacks: time-stamp keys, one-character fields, long and cut text, and push
hooks that fail (the rules every module shares are in test_callbacks.py and test_frame.py)."""
import pytest

import qxmarket
from qxtest import filled, next_event, raise_line
from records import market as M

SPI = "CQXMarketDataSpi::"


def fire_record(md, api, callback, kind, rec, err=None, reqid=9, last=True):
    """Fires a data or push callback with `rec` and returns the hook's arguments."""
    md.fire(SPI + callback, rec=rec, err=err, reqid=reqid, last=last)
    hook, args = next_event(api)
    assert hook == "o" + callback[1:]
    return args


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


# ---- push hooks that fail ---------------------------------------------------------------------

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


@pytest.mark.parametrize("callback, printed", [
    ("OnRtnSnapData", "TypeError: Failing.onRtnSnapData() missing 1 required positional argument: 'error'\n"),
    ("OnRtnDealData", "KeyboardInterrupt: stop\n\nAt:\n" + raise_line(Failing.onRtnDealData) + "\n\n"),
    ("OnRtnStatisticsData", "SystemExit: 3\n\nAt:\n" + raise_line(Failing.onRtnStatisticsData) + "\n\n"),
], ids=["OnRtnSnapData", "OnRtnDealData", "OnRtnStatisticsData"])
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
